/*
 * Reports service invoices for a warehouse and period that can both be changed in the window. Each
 * run of makeRows reads the three boxes afresh and replaces spec_, the shared result behind the
 * rows, the totals and the print values. The chosen period isn't written to the session.
 */
#include "lagerko/forms/sales/specfako.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"

namespace lagerko {

namespace {

// The names under .columns are the keys by which the rows' values are found, and those under
// .totals must match the keys that totals() returns.
ui::ReportDescription specfakoDescription()
{
    auto f = [](const char *name) { return QString::fromLatin1(name); };
    return {.name = f("specfako"),
            .title = f("Specifikacija faktura"),
            .columns = {{f("datum"), f("Datum")},
                        {f("brdok"), f("Faktura")},
                        {f("kupdob"), f("Komitent")},
                        {f("opis"), f("Naziv komitenta")},
                        {f("ncena"), f("Osnovica")},
                        {f("porez"), f("PDV")},
                        {f("pvrednost"), f("Iznos fakture")}},
            .totals = {{.name = f("sosn"), .caption = f("Osnovica:")},
                       {.name = f("spdv"), .caption = f("PDV:")},
                       {.name = f("svre"), .caption = f("Iznos:")}},
            .layout = f("specfako")};
}

}  // namespace

Specfako::Specfako(Session &s, QWidget *parent)
    : ProgramReport(s, specfakoDescription(), specificationFields(s, QStringLiteral("pfakstavo")), parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = p.code(QStringLiteral("magacin"), QStringLiteral("Magacin:"), QStringLiteral("magacin"), 5);
    od_ = p.date(QStringLiteral("oddat"), QStringLiteral("Od:"));
    do_ = p.date(QStringLiteral("dodat"), QStringLiteral("Do:"));
    // The session's warehouse is just the starting value; makeRows uses what the box holds when it
    // runs.
    magacin_->setText(s_.m.magacin.trimmed());
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    // Gives spec_ the same dates as the boxes, so values() has a period to work from before the
    // first run.
    spec_.oddat = spec_.dodat = QDate::currentDate();
}

QList<QVariantMap> Specfako::makeRows()
{
    spec_ = specfako(s_.db(), magacin_->text().trimmed(), od_->date(), do_->date());
    return spec_.rows;
}

QHash<QString, core::Decimal> Specfako::totals(const QList<QVariantMap> &) const
{
    return {{QStringLiteral("sosn"), spec_.osnovica}, {QStringLiteral("spdv"), spec_.porez}, {QStringLiteral("svre"), spec_.vrednost}};
}

QVariantMap Specfako::values() const
{
    QVariantMap v = ProgramReport::values();
    // Inserts the whole map at once; where both have a key, the specification's value replaces the
    // base one.
    v.insert(spec_.printValues());
    return v;
}

}  // namespace lagerko
