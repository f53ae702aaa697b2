/*
 * Loads the note of one document header on construction and writes it back on accept. The row id
 * is looked up once, from the warehouse and document number in the session at that moment, so
 * later changes of m.magacin or m.brdok do not redirect the write. The dialog stays open wherever
 * accept() returns without calling QDialog::accept().
 */
#include "lagerko/forms/core/noteeditor.h"

#include "common/data/seek.h"
#include "common/ui/enterkeys.h"
#include "lagerko/proc/unitofwork.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

NoteEditor::NoteEditor(Session &s, const QString &table, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      s_(s), table_(table)
{
    setWindowTitle(QStringLiteral("Napomena"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("napomena"));
    auto *ok = new QPushButton(QStringLiteral("Prihvati"), this);
    auto *cancel = new QPushButton(QStringLiteral("Odustani"), this);
    // Push buttons in a QDialog are auto-default, so Enter in the dialog could press one of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &NoteEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(480, 300);
    ui::installEnterKeys(this);

    // The key has a fixed width of 14: the warehouse padded or cut to 5 characters, then the
    // number to 9. Warehouse "01" and number "123" give "01", three spaces, "123", six spaces.
    const QString key = s.m.magacin.leftJustified(5, u' ', true) + s.m.brdok.leftJustified(9, u' ', true);
    header_ = data::seekTag(s.db(), table_, QStringLiteral("magbrdok"), key);
    if (header_)
        text_->setPlainText(s.db()
                                .scalar(QStringLiteral("SELECT napomena FROM %1 WHERE id = ?").arg(data::quoted(table_)),
                                        {*header_})
                                .toString());
    text_->setFocus();
}

void NoteEditor::accept()
{
    const QString gone = QStringLiteral("Dokument vise ne postoji, napomena nije upisana");
    // header_ is empty when the lookup in the constructor found no row.
    if (!header_) {
        s_.ui().message(QStringLiteral("Upozorenje"), gone);
        QDialog::accept();
        return;
    }
    UnitOfWork uow = pripremi(s_);
    // The row is locked before the update, inside the same unit of work.
    if (!rolock(uow, table_, QStringLiteral("id = ?"), {*header_}))
        return;  // the user gave up waiting; the text stays in the editor
    const QSqlQuery q = uow.db().exec(QStringLiteral("UPDATE %1 SET napomena = ? WHERE id = ?").arg(data::quoted(table_)),
                                      {text_->toPlainText(), *header_});
    // No affected row means the header was deleted after the editor opened; the function returns
    // without calling upisi.
    if (q.numRowsAffected() == 0) {
        s_.ui().message(QStringLiteral("Upozorenje"), gone);
        QDialog::accept();
        return;
    }
    if (upisi(uow))
        QDialog::accept();
}

}  // namespace lagerko
