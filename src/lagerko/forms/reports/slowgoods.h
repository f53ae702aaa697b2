#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// `nekurentna`, the goods that had no movement in a period: stock in
// warehouse "01" and no goods-invoice line; "Stampa" on the layout
// nekurentna, "Export" of every field.
class Nekurentna : public ProgramReport {
    Q_OBJECT
public:
    explicit Nekurentna(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QVariantMap values() const override;
    void printing() override;

private:
    ui::DateBox *od_, *do_;
    ui::CodeBox *proizvod_;
};

// `novaroba`, the goods entered in a period, numbered in the order they were
// entered; "Excel" of the number, code and name, "Cenovnik" the retail price
// list (layout llistaMP) of the rows.
class Novaroba : public ProgramReport {
    Q_OBJECT
public:
    explicit Novaroba(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QList<QVariantMap> printRows(const QString &layout) const override;
    QVariantMap printValues(const QString &layout) const override;

private:
    ui::DateBox *od_, *do_;
    ui::CodeBox *grupa_, *proizvod_;
};

}  // namespace lagerko
