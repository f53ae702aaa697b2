/*
 * Asks for one search text in a small dialog and hands it over by signal when the button is
 * pressed or Enter triggers it as the default.
 */
#include "common/ui/searchbox.h"

#include "common/ui/enterkeys.h"
#include "common/ui/uppercaseedit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

SearchBox::SearchBox(const QString &title, const QString &label, int width, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    box_ = new UpperCaseEdit(this);
    box_->setObjectName(QStringLiteral("broj"));
    box_->setMaxLength(width);
    auto *find = new QPushButton(QStringLiteral("Nadji"), this);
    find->setDefault(true);  // Enter in the box finds
    // The signal goes out before accept(), so a directly connected slot runs while the dialog is
    // still open.
    connect(find, &QPushButton::clicked, this, [this] {
        emit searched(text());
        accept();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(label, this));
    layout->addWidget(box_);
    layout->addWidget(find);
    installEnterKeys(this);
    box_->setFocus();
}

QString SearchBox::text() const
{
    return box_->text();
}

void SearchBox::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Selected at each showing, so typing replaces the previous search text.
    box_->selectAll();
}

}  // namespace ui
