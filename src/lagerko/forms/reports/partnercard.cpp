/*
 * Shows one partner's card for a period, from the ledger or from the documents, in a single window
 * class steered by Kind. Kind picks the description, the boxes and the source in makeRows(), which
 * leaves its result in card_ for totals() to read. Printing sorts by date separately from the
 * grid. Karkom2 starts from the partner and period in s_.m, so whoever opens it sets those first.
 */
#include "lagerko/forms/reports/partnercard.h"

#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

const QColor kOverdue(250, 175, 171);

// Both kinds share the columns and the layout; the documents card adds a total, the row colour and
// the red saldo.
ui::ReportDescription cardDescription(PartnerCardWindow::Kind kind)
{
    const bool documents = kind == PartnerCardWindow::Kind::Documents;
    ui::ReportDescription d{
        .name = documents ? u"karkom2"_s : u"karkom"_s,
        .title = u"Kartica komitenta"_s,
        .columns = {{u"datum"_s, u"Datum"_s}, {u"dokument"_s, u"Dokument"_s}, {u"brdok"_s, u"Broj dokumenta"_s},
                    {u"valuta"_s, u"Valuta"_s}, {u"duguje"_s, u"Duguje"_s}, {u"potrazuje"_s, u"Potrazuje"_s},
                    {u"iznos"_s, u"Saldo"_s}},
        .totals = {{u"sdug"_s, u"Duguje:"_s}, {u"spot"_s, u"Potrazuje:"_s}, {u"saldo"_s, u"Saldo:"_s}},
        .layout = u"karkom"_s,
        .printCaption = u"Stampanje kartice"_s,
        .clicks = ui::HeaderClicks::Tagged,  // no column has a tag: the headers are inert
    };
    if (documents) {
        d.totals.append({u"dospelo"_s, u"Dospelo za naplatu:"_s});
        // Tests "vrsta", which the rows carry although no column shows it. The invalid QColor()
        // leaves other rows without a colour of their own.
        d.rowColour = [](const QVariantMap &row) { return row.value(u"vrsta"_s).toString() == u"NE" ? kOverdue : QColor(); };
        d.redWhileNegative = {u"saldo"_s};
    }
    return d;
}

}  // namespace

// today_ is fixed when the window is made; a date given to setToday() counts from the next
// makeRows() on.
PartnerCardWindow::PartnerCardWindow(Session &s, Kind kind, QWidget *parent)
    : ProgramReport(s, cardDescription(kind), u"karkom"_s, parent), kind_(kind), today_(QDate::currentDate())
{
    ui::BoxPanel &p = parameters();
    if (kind == Kind::Documents) {
        // The ledger card has no warehouse box, so magacin_ stays null there and must be tested
        // before use.
        magacin_ = warehouseBox(s_, p);
    }
    kupdob_ = choiceBox(s_, p, Choice::Partner, u"Sifra komitenta:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    p.newColumn();
    documents_ = new ui::ChoiceBox({u"Ulazi"_s, u"Izlazi"_s, u"Svi dokumenti"_s}, &p);
    documents_->setObjectName(u"dokumenti"_s);
    documents_->setValue(1);
    p.add({}, documents_);
    kupdob_->setFocus();
}

QList<QVariantMap> PartnerCardWindow::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    const QString code = choiceCode(kupdob_);
    if (kind_ == Kind::Ledger) {
        // With no finance data open the card is an empty PartnerCard, not an error. The document
        // choice has no effect on this branch.
        card_ = s_.fin ? ledgerCard(*s_.fin, code, od_->date(), do_->date()) : PartnerCard{};
    } else {
        // 1 is "Ulazi", 2 is "Izlazi", and anything else takes all documents.
        const CardDocuments which = documents_->value() == 1   ? CardDocuments::Ulazi
                                    : documents_->value() == 2 ? CardDocuments::Izlazi
                                                               : CardDocuments::Svi;
        card_ = documentCard(s_.db(), code, od_->date(), do_->date(), which, today_);
    }
    s_.m.sdug = card_.duguje;
    s_.m.spot = card_.potrazuje;
    return card_.rows;
}

QHash<QString, Decimal> PartnerCardWindow::totals(const QList<QVariantMap> &) const
{
    // "dospelo" is handed over for both kinds, though only the documents card describes a total
    // for it.
    return {{u"sdug"_s, card_.duguje}, {u"spot"_s, card_.potrazuje}, {u"saldo"_s, card_.saldo}, {u"dospelo"_s, card_.dospelo}};
}

QVariantMap PartnerCardWindow::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    v.insert(u"kupdob"_s, choiceCode(kupdob_));
    v.insert(u"nazkupdob"_s, choiceName(kupdob_)->text());
    // Both cards print on the same layout, and this flag tells it which of them it has.
    v.insert(u"dokumenti"_s, kind_ == Kind::Documents);
    return v;
}

QList<QVariantMap> PartnerCardWindow::printRows(const QString &) const
{
    // in date order, whatever the grid shows
    QList<QVariantMap> rows = ProgramReport::printRows({});
    // Stable, so rows of one date keep the order they came in; a row without a valid date sorts
    // first.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(u"datum"_s).toDate() < b.value(u"datum"_s).toDate();
    });
    return rows;
}

Karkom::Karkom(Session &s, QWidget *parent) : PartnerCardWindow(s, Kind::Ledger, parent)
{
}

Karkom2::Karkom2(Session &s, QWidget *parent) : PartnerCardWindow(s, Kind::Documents, parent)
{
    kupdob_->setText(s_.m.sifkupdob.trimmed());
    // Cut to 30 characters before trimming, so a blank left at the cut goes too.
    choiceName(kupdob_)->setText(s_.m.nazkupdob.left(30).trimmed());
    // An unset period in the session leaves the base's default, today, in that box.
    if (s_.m.oddat.isValid())
        od_->setDate(s_.m.oddat);
    if (s_.m.dodat.isValid())
        do_->setDate(s_.m.dodat);
    // Overrides the base's start value of 1, so the card covers all documents.
    documents_->setValue(3);
    // The button is found by its caption from the description. Focus moves there from the partner
    // box because the boxes are already filled, but nothing is built until it is pressed.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == description().fillCaption)
            b->setFocus();
}

}  // namespace lagerko
