#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/analysis/topgroups.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// `topgrup`, "Top lista robe po robnim grupama": the articles of a goods
// group by quantity in three years' same period, the customers of the
// current article below, the seven totals, "Grafik" of the first ten rows
// by period 3's quantity and "Excel" (topgrupe.xlsx in the working folder).
class Topgrup : public ProgramReport {
    Q_OBJECT
public:
    explicit Topgrup(Session &s, QWidget *parent = nullptr);

    QTableView *customers() const { return customers_; }
    // "Grafik".
    void grafik();

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    void made() override;
    void exportRows(const ui::ReportExport &e, const ::data::Table &fields, const QList<QVariantMap> &rows) override;

private:
    ui::CodeBox *grupa_;
    ui::DateBox *od_, *do_;
    QTableView *customers_;
    ThreeYears periods_;
    QuantityList made_;
};

// The value lists of three years' same period: their own boxes, one grid
// of the rows, largest period-3 value first, and the twelve totals.
class TopValueList : public ProgramReport {
    Q_OBJECT
protected:
    TopValueList(Session &s, const QString &name, const QString &title, const QString &codeHeader, QWidget *parent);

    // The list for the window's boxes.
    virtual ValueList build(const ThreeYears &periods) = 0;

    QList<QVariantMap> makeRows() override;
    void made() override;

    ui::DateBox *od_, *do_;

private:
    // The twelve totals by their boxes' names.
    QHash<QString, core::Decimal> figures() const;

    ThreeYears periods_;
    ValueList made_;
    QHash<QString, QLineEdit *> totals_;
};

// `topgrupe`, "Top lista robnih grupa": every goods group, all customers.
class Topgrupe : public TopValueList {
    Q_OBJECT
public:
    explicit Topgrupe(Session &s, QWidget *parent = nullptr);

protected:
    ValueList build(const ThreeYears &periods) override;
};

// `topgrupek1`, "Top lista robnih grupa": the goods groups of one customer.
class Topgrupek1 : public TopValueList {
    Q_OBJECT
public:
    explicit Topgrupek1(Session &s, QWidget *parent = nullptr);

protected:
    ValueList build(const ThreeYears &periods) override;

private:
    ui::CodeBox *kupdob_;
};

// `topgrupek`, "Top lista robe po kupcu": one customer's articles, of a
// group and a manufacturer when chosen.
class Topgrupek : public TopValueList {
    Q_OBJECT
public:
    explicit Topgrupek(Session &s, QWidget *parent = nullptr);

protected:
    ValueList build(const ThreeYears &periods) override;

private:
    ui::CodeBox *grupa_, *proizvod_, *kupdob_;
};

}  // namespace lagerko
