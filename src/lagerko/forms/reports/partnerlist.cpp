/*
 * Runs the customer lists of a period through one base window that is given its procedure as a
 * function object. makeRows calls that function with the two dates, totals adds up iznos over the
 * rows it is handed, and values and printing pass the period on to the layout and to the session.
 * The derived windows mostly supply a description, a row table and a procedure; Izfak also sets an
 * export folder and Topkup reorders its printed rows.
 */
#include "lagerko/forms/reports/partnerlist.h"

#include "common/ui/boxpanel.h"
#include "common/ui/datebox.h"

#include <algorithm>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

// The description and the function are taken by value and moved on, so build_ belongs to the
// window and stays callable for as long as it lives.
PartnerListWindow::PartnerListWindow(Session &s, ui::ReportDescription d, const QString &rowTable, Build build,
                                     QWidget *parent)
    : ProgramReport(s, std::move(d), rowTable, parent), build_(std::move(build))
{
    ui::BoxPanel &p = parameters();
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    od_->setFocus();
}

QList<QVariantMap> PartnerListWindow::makeRows()
{
    // Only the rows of the returned PartnerList are used; the period reaches the session in
    // printing, not here.
    return build_(s_.db(), od_->date(), do_->date()).rows;
}

QHash<QString, Decimal> PartnerListWindow::totals(const QList<QVariantMap> &rows) const
{
    // of the rows the list shows
    Decimal sum;
    for (const QVariantMap &r : rows)
        sum += Decimal::fromVariant(r.value(u"iznos"_s));
    // The key ukupno is the one Izfak and Topkup name in .totals. Nekupci and Dakupci describe no
    // total, though the sum is still returned for them.
    return {{u"ukupno"_s, sum}};
}

QVariantMap PartnerListWindow::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    return v;
}

void PartnerListWindow::printing()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
}

Izfak::Izfak(Session &s, QWidget *parent)
    : PartnerListWindow(s,
                        {.name = u"izfak"_s,
                         .title = u"Izlazne fakture"_s,
                         .columns = {{u"datum"_s, u"Datum"_s}, {u"kupdob"_s, u"Sifra komitenta"_s, u"kupdob"_s},
                                     {u"nazkom"_s, u"Naziv komitenta"_s, u"nazkom"_s}, {u"tel1"_s, u"Telefon"_s},
                                     {u"brdok"_s, u"Broj dokumenta"_s, u"brdok"_s}, {u"iznos"_s, u"Iznos"_s},
                                     {u"valuta"_s, u"Valuta"_s}},
                         .totals = {{u"ukupno"_s, {}}},
                         .layout = u"izfak"_s,
                         .clicks = ui::HeaderClicks::Tagged,
                         .f8Removes = true,
                         .exported = {u"Export u excell"_s, u"fakture"_s, izfakFields()}},
                        u"izfak"_s, izfak, parent)
{
    // The folder comes from the settings of the session, so it is set in the body, once the base
    // window exists.
    setExportFolder(s.settings.folder(s.settings.faktureFolder));
}

Topkup::Topkup(Session &s, QWidget *parent)
    : PartnerListWindow(s,
                        {.name = u"topkup"_s,
                         .title = u"Top lista kupaca po prometu"_s,
                         .columns = {{u"kupdob"_s, u"Kupdob"_s, u"kupdob"_s}, {u"nazkom"_s, u"Naziv komitenta"_s},
                                     {u"iznos"_s, u"Iznos"_s}},
                         .totals = {{u"ukupno"_s, u"Ukupno:"_s}},
                         .layout = u"topkup"_s,
                         .clicks = ui::HeaderClicks::Tagged,
                         .f8Removes = true},
                        u"topkup"_s, topkup, parent)
{
}

QList<QVariantMap> Topkup::printRows(const QString &layout) const
{
    QList<QVariantMap> rows = PartnerListWindow::printRows(layout);
    // Larger iznos first, then kupdob in ascending order as text, where "10" comes before "9".
    // Rows of 500 for K2, 500 for K1 and 900 for K3 print as K3, K1, K2. The sort works on a copy,
    // so the grid keeps its own order.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const Decimal x = Decimal::fromVariant(a.value(u"iznos"_s)), y = Decimal::fromVariant(b.value(u"iznos"_s));
        return x == y ? a.value(u"kupdob"_s).toString() < b.value(u"kupdob"_s).toString() : y < x;
    });
    return rows;
}

// No column carries a tag, so under HeaderClicks::Tagged the headings do nothing.
Nekupci::Nekupci(Session &s, QWidget *parent)
    : PartnerListWindow(s,
                        {.name = u"nekupci"_s,
                         .title = u"Pregled kupaca koji nisu kupovali"_s,
                         .columns = {{u"kupdob"_s, u"Sifra kupca"_s}, {u"nazkom"_s, u"Naziv kupca"_s}, {u"tel1"_s, u"Tel1"_s}},
                         .layout = u"nekupci"_s,
                         .clicks = ui::HeaderClicks::Tagged,
                         .f8Removes = true},
                        u"nekupci"_s, nekupci, parent)
{
}

// The row table is karkom, while the other lists here use a table of the window's own name; a
// field added to this list has to exist in karkom.
Dakupci::Dakupci(Session &s, QWidget *parent)
    : PartnerListWindow(s,
                        {.name = u"dakupci"_s,
                         .title = u"Pregled kupaca koji su kupovali"_s,
                         .columns = {{u"kupdob"_s, u"Sifra kupca"_s}, {u"nazkom"_s, u"Naziv kupca"_s}, {u"tel1"_s, u"Telefon"_s}},
                         .layout = u"dakupci"_s,
                         .clicks = ui::HeaderClicks::Tagged,
                         .f8Removes = true},
                        u"karkom"_s, dakupci, parent)
{
}

}  // namespace lagerko
