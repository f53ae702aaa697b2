#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// `korpivo`, "Specifikacija prodate robe za period po proizvodjacu": one
// manufacturer's sales per customer and article, its totals, and the export
// of nine columns into the manufacturer export folder (setting pivara).
class Korpivo : public ProgramReport {
    Q_OBJECT
public:
    explicit Korpivo(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    // A write that fails is told.
    void exportRows(const ui::ReportExport &e, const ::data::Table &fields, const QList<QVariantMap> &rows) override;

private:
    ui::CodeBox *proizvod_;
    ui::DateBox *od_, *do_;
};

// `porudzbenica`, "Porudzbenice Korlanska pivara": "Command1" runs the order script.
class Porudzbenica : public QWidget {
    Q_OBJECT
public:
    explicit Porudzbenica(Session &s, QWidget *parent = nullptr);

private:
    Session &s_;
};

}  // namespace lagerko
