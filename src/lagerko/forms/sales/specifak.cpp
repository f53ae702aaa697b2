/*
 * Reads a warehouse, a period and a partner code from the parameter boxes and turns them into
 * report rows, totals and print values. One call in makeRows() computes all of them; the rows are
 * returned and the rest is kept in members. totals() and values() hand out what the last
 * makeRows() stored, so they belong after it and compute nothing themselves.
 */
#include "lagerko/forms/sales/specifak.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/specifications.h"

#include <QLineEdit>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

ui::ReportDescription specifakDescription()
{
    return {
        .name = u"specifak"_s,
        .title = u"Specifikacija internih otpremnica"_s,
        .columns = {{u"datum"_s, u"Datum"_s}, {u"brdok"_s, u"Broj fakture"_s}, {u"kupdob"_s, u"Sifra kom."_s},
                    {u"naziv"_s, u"Naziv komitenta"_s}, {u"ncena"_s, u"Bruto"_s}, {u"porez"_s, u"Rabat"_s},
                    {u"pvrednost"_s, u"Vrednost"_s}},
        .totals = {{u"sosn"_s, {}}, {u"spdv"_s, {}}, {u"svre"_s, {}}},
        .layout = u"specifak"_s,
    };
}

}  // namespace

Specifak::Specifak(Session &s, QWidget *parent) : ProgramReport(s, specifakDescription(), specificationFields(s), parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(u"01"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    kupdob_ = p.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s, 6);
    naziv_ = ui::shown(p.text(u"nazkupdob"_s, {}, 30, false));
    ui::whenLeft(kupdob_, [this] {
        // An unknown code is refused with a message and the name box keeps its earlier text. An
        // empty code is accepted and goes to the specification as an empty string.
        const QString code = kupdob_->text().trimmed();
        if (code.isEmpty()) {
            naziv_->clear();
            return true;
        }
        const data::Found<Partner> p = findPartner(s_.db(), code);
        if (!p) {
            poruka(s_, u"Zao mi je ali takav komitent ne postoji"_s);
            return false;
        }
        naziv_->setText(p->naziv.left(30).trimmed());
        return true;
    });
}

QList<QVariantMap> Specifak::makeRows()
{
    const Specification spec =
        specifak(s_.db(), magacin_->text().trimmed(), kupdob_->text().trimmed(), od_->date(), do_->date());
    printValues_ = spec.printValues();
    osnovica_ = spec.osnovica;
    porez_ = spec.porez;
    vrednost_ = spec.vrednost;
    return spec.rows;
}

// The rows passed in are ignored. The sums come ready with the specification, and they match the
// rows because makeRows() takes both from the same result.
QHash<QString, Decimal> Specifak::totals(const QList<QVariantMap> &) const
{
    return {{u"sosn"_s, osnovica_}, {u"spdv"_s, porez_}, {u"svre"_s, vrednost_}};
}

QVariantMap Specifak::values() const
{
    QVariantMap v = ProgramReport::values();
    // insert() replaces a value already there, so a print value wins over a base value of the same
    // name.
    for (auto it = printValues_.cbegin(); it != printValues_.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

}  // namespace lagerko
