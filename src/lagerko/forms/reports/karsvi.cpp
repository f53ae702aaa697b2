/*
 * Lists the balances of all partners for a period and opens the document card of one of them.
 * makeRows() keeps the whole result in all_, and totals() answers from it instead of adding up the
 * rows it is given. The screen goes by amount due and the print by partner code, so the two are
 * sorted separately. The chosen partner and period travel to the card through s_.m.
 */
#include "lagerko/forms/reports/karsvi.h"

#include "common/ui/boxpanel.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/reports/partnercard.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

ui::ReportDescription karsviDescription()
{
    return {
        .name = u"karsvi"_s,
        .title = u"Kartica komitenta"_s,
        .columns = {{u"kupdob"_s, u"Sifra"_s, u"kupdob"_s}, {u"nazkom"_s, u"Naziv komitenta"_s},
                    {u"duguje"_s, u"Duguje"_s}, {u"potrazuje"_s, u"Potrazuje"_s}, {u"iznos"_s, u"Saldo"_s},
                    {u"dospelo"_s, u"Dospelo"_s}, {u"tel1"_s, u"Telefon 1"_s}, {u"tel2"_s, u"Telefon 2"_s}},
        .totals = {{u"sdosp"_s, u"Dospelo:"_s}, {u"sdug"_s, u"Duguje:"_s}, {u"spot"_s, u"Potrazuje:"_s},
                   {u"saldo"_s, u"Saldo:"_s}},
        .layout = u"karsvi"_s,
        .printCaption = u"Stampanje kartice"_s,
        .clicks = ui::HeaderClicks::Tagged,
        .redWhileNegative = {u"saldo"_s},
    };
}

}  // namespace

Karsvi::Karsvi(Session &s, QWidget *parent) : ProgramReport(s, karsviDescription(), u"karsvi"_s, parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(u"01"_s);
    // setText() does not emit editingFinished, so the "01" above reaches s_.m.magacin only once
    // the user finishes editing the box.
    connect(magacin_, &QLineEdit::editingFinished, this, [this] { s_.m.magacin = magacin_->text().trimmed(); });
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    connect(addButton(u"Kartica kupca"_s), &QPushButton::clicked, this, [this] { karticaKupca(); });
    magacin_->setFocus();
}

QList<QVariantMap> Karsvi::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    // Must be stored before totals() is asked, which would otherwise show the sums of the previous
    // run.
    all_ = karsvi(s_.db(), od_->date(), do_->date());
    s_.m.sdug = all_.duguje;
    s_.m.spot = all_.potrazuje;
    // largest due first; partners of equal due in code order
    QList<QVariantMap> rows = all_.rows;
    // The operands are swapped to sort downwards, and the stable sort keeps the incoming order for
    // equal amounts: 01, 02, 03 with 500, 900, 500 due become 02, 01, 03. The sort works on a
    // copy, so all_.rows keeps its order.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return Decimal::fromVariant(b.value(u"dospelo"_s)) < Decimal::fromVariant(a.value(u"dospelo"_s));
    });
    return rows;
}

QHash<QString, Decimal> Karsvi::totals(const QList<QVariantMap> &) const
{
    return {{u"sdosp"_s, all_.dospelo}, {u"sdug"_s, all_.duguje}, {u"spot"_s, all_.potrazuje}, {u"saldo"_s, all_.saldo}};
}

QVariantMap Karsvi::values() const
{
    QVariantMap v = ProgramReport::values();
    // The boxes' current dates replace any values of the same names from the base.
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    return v;
}

QList<QVariantMap> Karsvi::printRows(const QString &) const
{
    // the partners' order, as the list was made
    QList<QVariantMap> rows = ProgramReport::printRows({});
    // Codes compare as text, so "10" comes before "9".
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(u"kupdob"_s).toString() < b.value(u"kupdob"_s).toString();
    });
    return rows;
}

QWidget *Karsvi::karticaKupca()
{
    // Without a current row nothing is opened and s_.m is left as it was.
    const int row = currentRow();
    if (row < 0)
        return nullptr;
    // These four must be set before Karkom2 is created, because its constructor reads them to fill
    // its boxes.
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    s_.m.sifkupdob = rows().at(row).value(u"kupdob"_s).toString();
    s_.m.nazkupdob = rows().at(row).value(u"nazkom"_s).toString();
    auto *card = new Karkom2(s_, this);
    // The card deletes itself on closing, so the returned pointer is good only while the window is
    // open; each call makes a new card.
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->show();
    return card;
}

}  // namespace lagerko
