/*
 * Shows the progress of the index rebuild, which reports each table name through a callback, and
 * announces the end.
 */
#include "lagerko/forms/core/indexiraj.h"

#include "lagerko/proc/fenix.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace lagerko {

Indexiraj::Indexiraj(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("indexiraj"));
    setWindowTitle(QStringLiteral("Indexiranje"));
    table_ = new QLineEdit(this);
    table_->setObjectName(QStringLiteral("tabela"));
    table_->setReadOnly(true);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Indexiram:"), this));
    layout->addWidget(table_);
    resize(360, sizeHint().height());
}

void Indexiraj::showTable(const QString &name)
{
    table_->setText(name);
    // The rebuild keeps the event loop from running, so the new name is painted only if events are
    // processed here. User input is held back so that a click cannot start other work midway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void runFenix(Session &s, QWidget *parent)
{
    Indexiraj form(parent);
    form.show();
    fenix(s, [&form](const QString &name) { form.showTable(name); });
    form.close();
    s.ui().message(QStringLiteral("Poruka!!!!"), QStringLiteral("Zavrseno je indexiranje"));
}

}  // namespace lagerko
