/*
 * Asks for a source article and lets kopikljuc() copy its key words to the target article. The
 * target is fixed by the caller and shown read-only; prihvati() passes both codes on and closes
 * the dialog, and the Odustani button rejects it without a call.
 */
#include "lagerko/forms/masterdata/kopikljuc.h"

#include "common/ui/enterkeys.h"
#include "lagerko/proc/masterdata/keywords.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

Kopikljuc::Kopikljuc(Session &s, const QString &cilj, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("kopikljuc"));
    setWindowTitle(QStringLiteral("Kopiranje kljucnih reci"));
    setModal(true);
    cilj_ = new QLineEdit(cilj, this);
    cilj_->setObjectName(QStringLiteral("cilj"));
    cilj_->setReadOnly(true);
    // Keeps Tab away from the target, which cannot be changed here.
    cilj_->setFocusPolicy(Qt::NoFocus);
    izvor_ = new QLineEdit(this);  // the code as typed
    izvor_->setObjectName(QStringLiteral("izvor"));
    // Thirteen characters, the same limit as in articleBox().
    izvor_->setMaxLength(13);

    auto *prihvati = new QPushButton(QStringLiteral("Prihvati"), this);
    auto *odustani = new QPushButton(QStringLiteral("Odustani"), this);
    connect(prihvati, &QPushButton::clicked, this, &Kopikljuc::prihvati);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Sifra na koju se kopiraju kljucne reci:"), cilj_);
    boxes->addRow(QStringLiteral("Sa koje sifre se kopiraju kljucne reci:"), izvor_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(prihvati);
    buttons->addWidget(odustani);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(
        new QLabel(QStringLiteral("Obratite paznju jer ce biti obrisane sve stare kljucne reci sa selektovane sifre!"), this));
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    izvor_->setFocus();
}

void Kopikljuc::prihvati()
{
    // The target is read back from its box, which still holds cilj because the user cannot type in
    // it.
    kopikljuc(s_, cilj_->text(), izvor_->text());
    accept();
}

}  // namespace lagerko
