/*
 * Runs a report over one warehouse and one period. The boxes feed the builder callback, whose
 * result is kept in spec_ and turned into rows; totals and print values are then worked out for
 * the same window. A shape without columns selects the receipts' form throughout: its columns, its
 * three total boxes, its amount fields and totals read from spec_. With columns of its own, the
 * report adds its totals up from the rows instead.
 */
#include "lagerko/forms/shared/periodreport.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"

using namespace Qt::StringLiterals;

namespace lagerko {

namespace {

QList<ui::RegisterColumn> columns()
{
    return {{u"datum"_s, u"Datum"_s},           {u"brdok"_s, u"Broj dok."_s},       {u"kupdob"_s, u"Sifra kom."_s},
            {u"naziv"_s, u"Naziv komitenta"_s}, {u"ncena"_s, u"Nabavna vr."_s},     {u"porez"_s, u"Preneti PDV"_s},
            {u"pvrednost"_s, u"Prodajna vr."_s}};
}

QList<ui::TotalBox> totalBoxes(const PeriodShape &shape)
{
    // The box names must be the keys that PeriodReport::totals returns for the same shape, so both
    // branches change together with that method.
    if (shape.columns.isEmpty())
        return {{u"sosn"_s, {}}, {u"spdv"_s, {}}, {u"svre"_s, {}}};
    QList<ui::TotalBox> boxes;
    for (const auto &[name, field] : shape.totals)
        boxes.append({name, {}});
    return boxes;
}

}  // namespace

// The base is initialised before the members, so it reads `shape` whole before shape_ moves from
// it. The body and later code must use shape_.
PeriodReport::PeriodReport(Session &s, const QString &name, const QString &title, Build build, QWidget *parent,
                           PeriodShape shape)
    : ProgramReport(s,
                    {.name = name,
                     .title = title,
                     .columns = shape.columns.isEmpty() ? columns() : shape.columns,
                     .totals = totalBoxes(shape),
                     .layout = name},
                    shape.columns.isEmpty() ? specificationFields(s)
                                            : inCents(s.scratch->schema().at(u"pfakstav"),
                                                      {u"ncena"_s, u"porez"_s, u"pvrednost"_s, u"npcena"_s, u"cenasapor"_s}),
                    parent),
      build_(std::move(build)), shape_(std::move(shape))
{
    ui::BoxPanel &p = parameters();
    magacin_ = p.code(u"magacin"_s, u"Magacin:"_s, u"magacin"_s, 5);
    magacin_->setText(u"01"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    od_->setEmptyAllowed(true);
    od_->setDate(QDate::currentDate());
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    do_->setEmptyAllowed(true);
    do_->setDate(QDate::currentDate());
    magacin_->setFocus();
}

QList<QVariantMap> PeriodReport::makeRows()
{
    // Kept because totals() without a shape reads its sums from here, not from the rows it is
    // given.
    spec_ = build_(s_.db(), magacin_->text().trimmed(), od_->date(), do_->date());
    return specificationRows(spec_);
}

QHash<QString, core::Decimal> PeriodReport::totals(const QList<QVariantMap> &rows) const
{
    if (shape_.columns.isEmpty())
        return {{u"sosn"_s, spec_.nabavna}, {u"spdv"_s, spec_.pdv}, {u"svre"_s, spec_.prodajna}};
    QHash<QString, core::Decimal> sums;
    for (const auto &[name, field] : shape_.totals) {
        // A fresh sum for each box: two rows with 10.50 and 4.25 in the field give 14.75.
        core::Decimal sum;
        for (const QVariantMap &r : rows)
            sum += core::Decimal::fromVariant(r.value(field));
        sums.insert(name, sum);
    }
    return sums;
}

QVariantMap PeriodReport::values() const
{
    // The base's values go in first, as insert replaces a value already under the same key.
    QVariantMap v = ProgramReport::values();
    v.insert(u"magacin"_s, magacin_->text().trimmed());  // this window's warehouse, not the public one
    // 5 March 2024 prints as 05.03.2024; an invalid QDate gives an empty string.
    v.insert(u"oddat"_s, od_->date().toString(u"dd.MM.yyyy"_s));
    v.insert(u"dodat"_s, do_->date().toString(u"dd.MM.yyyy"_s));
    return v;
}

}  // namespace lagerko
