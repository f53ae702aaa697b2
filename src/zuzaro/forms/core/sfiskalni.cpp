/*
 * Holds two dialogs that send work to the fiscal till and close only when it went through.
 * Sfiskalni reads four number boxes into a FreeReceipt, which computes the totals that count()
 * shows and is what stampaj() sends. TillQuestion asks for a confirmation and then hands over the
 * command file it was built with.
 */
#include "zuzaro/forms/core/sfiskalni.h"

#include "zuzaro/forms/core/fiskal.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

}  // namespace

Sfiskalni::Sfiskalni(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"sfiskalni"_s);
    setWindowTitle(u"Stampanje slobodnih fiskalnih isecaka"_s);
    // The dialog deletes itself when closed, so it must be made with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    matKolicina_ = fiscalAmountBox(u"matkol"_s, this);
    matCena_ = fiscalAmountBox(u"matcena"_s, this);
    matUkupno_ = fiscalTotalBox(u"matukupno"_s, this);
    uslKolicina_ = fiscalAmountBox(u"uslkol"_s, this);
    uslCena_ = fiscalAmountBox(u"uslcena"_s, this);
    uslUkupno_ = fiscalTotalBox(u"uslukupno"_s, this);
    ukupno_ = fiscalTotalBox(u"ukupno"_s, this);
    // The total boxes are not in this list, since count() alone fills them.
    for (ui::NumberBox *b : {matKolicina_, matCena_, uslKolicina_, uslCena_})
        ui::whenLeft(b, [this] {
            count();
            return true;
        });
    pib_ = new QLineEdit(this);
    pib_->setObjectName(u"pib"_s);
    pib_->setMaxLength(12);
    // Digits only, and an empty box is valid because the pattern allows zero of them.
    pib_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), pib_));
    // The publics get the number when the box is left; stampaj() reads the box itself and does not
    // depend on that.
    ui::whenLeft(pib_, [this] {
        s_.m.pibrac = pibDigits(pib_->text());
        return true;
    });

    auto *grid = new QGridLayout;
    int row = 0;
    // Both rows share one layout. Inside the loop ukupno is the row's own total box, not the grand
    // total ukupno_.
    for (const auto &[caption, kolicina, cena, ukupno] :
         {std::tuple{u"Materijal:"_s, matKolicina_, matCena_, matUkupno_}, {u"Usluge:"_s, uslKolicina_, uslCena_, uslUkupno_}}) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(new QLabel(u"Kolicina:"_s, this), row, 1);
        grid->addWidget(kolicina, row, 2);
        grid->addWidget(new QLabel(u"Cena:"_s, this), row, 3);
        grid->addWidget(cena, row, 4);
        grid->addWidget(new QLabel(u"Ukupno:"_s, this), row, 5);
        grid->addWidget(ukupno, row, 6);
        ++row;
    }
    // After the loop row is 2, so the grand total lands in column 6 right under the two row
    // totals, and the PIB goes to row 3.
    grid->addWidget(new QLabel(u"Ukupno:"_s, this), row, 5);
    grid->addWidget(ukupno_, row, 6);
    ++row;
    grid->addWidget(new QLabel(u"PIB:"_s, this), row, 0);
    grid->addWidget(pib_, row, 1, 1, 2);

    auto *print = new QPushButton(u"Stampaj fiskalni"_s, this);
    // Keeps Enter in a box from printing the receipt.
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &Sfiskalni::stampaj);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    ui::installEnterKeys(this);
    // Fills the totals before a box has been left for the first time.
    count();
    matKolicina_->setFocus();
    matKolicina_->selectAll();
}

// For example, material 2 x 150 and services 1 x 500 show 300, 500 and a grand total of 800.
void Sfiskalni::count()
{
    const FreeReceipt r{matKolicina_->value(), matCena_->value(), uslKolicina_->value(), uslCena_->value()};
    ui::showTotal(matUkupno_, r.materijal());
    ui::showTotal(uslUkupno_, r.usluge());
    ui::showTotal(ukupno_, r.ukupno());
}

void Sfiskalni::stampaj()
{
    // A box that fails its check stops the printing before totals are counted or data is sent.
    if (!ui::checkBoxes({matKolicina_, matCena_, uslKolicina_, uslCena_}))
        return;
    // Brings the totals shown into line with the values sent, even if the last box was not left in
    // the usual way.
    count();
    const FreeReceipt r{matKolicina_->value(), matCena_->value(), uslKolicina_->value(), uslCena_->value()};
    // On failure the dialog stays open with its values, so the user can try again.
    if (sendFreeReceipt(s_, r, pib_->text()).written)
        accept();
}

TillQuestion::TillQuestion(Session &s, const QString &name, const QString &title, QString commandFile, QWidget *parent)
    : QDialog(parent), s_(s), commandFile_(std::move(commandFile))
{
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *da = new QPushButton(u"DA"_s, this);
    auto *ne = new QPushButton(u"NE"_s, this);
    // If the command was not handed over, the question stays open and DA can be pressed again.
    connect(da, &QPushButton::clicked, this, [this] {
        if (tillCommand(s_, commandFile_).done)
            accept();
    });
    connect(ne, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(da);
    buttons->addWidget(ne);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(u"Da li ste sigurni?"_s, this);
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);
    layout->addLayout(buttons);
    // NE is the default and has the focus, so pressing Enter at once answers no.
    ne->setDefault(true);
    ne->setFocus();
}

}  // namespace zuzaro
