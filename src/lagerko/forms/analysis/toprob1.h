#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/analysis/toparticles.h"

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// A list of the articles of roba (of the manufacturer in "Sifra
// proizvodjaca:") sold in a period ("Od:", "Do:", today at first), in
// toprob2's fields: its print "Stampa" and its "Export u excel" into the
// working folder, told once written.
class ArticleSalesWindow : public ProgramReport {
    Q_OBJECT
protected:
    // `fields`: toprob2's, at the scales the list shows.
    ArticleSalesWindow(Session &s, ui::ReportDescription d, const ::data::Table &fields, QWidget *parent);

    QVariantMap values() const override;
    QString proizvod() const;
    // The title of the message that tells the export is written.
    static QString exportTitle();

    ui::CodeBox *proizvod_;
    ui::DateBox *od_, *do_;
};

// `toprob1`, "Top lista robe": quantity and net value per article, largest
// quantity first, and the total of every article's value.
class Toprob1 : public ArticleSalesWindow {
    Q_OBJECT
public:
    explicit Toprob1(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;

private:
    GoodsTop top_;
};

}  // namespace lagerko
