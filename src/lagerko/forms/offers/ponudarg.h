#pragma once

#include "lagerko/forms/shared/programreport.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

// `ponudarg`, "Top lista robe po kupcu": the articles of a goods group and
// manufacturer with their prices, the rebate typed per row, right-click
// marks, the totals of "Kupio" and "Prodato", and the marked rows printed
// in dinars ("Stampa DIN") or in euro ("Stampa EUR", at the rate 1; the
// program's rate stays).
class Ponudarg : public ProgramReport {
    Q_OBJECT
public:
    explicit Ponudarg(Session &s, QWidget *parent = nullptr);

    // The print of the marked rows, in euro or in dinars.
    std::unique_ptr<QTextDocument> offerPrint(bool euro);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QList<QVariantMap> printRows(const QString &layout) const override;
    QVariantMap printValues(const QString &layout) const override;
    bool typed(QVariantMap &row, const QString &field) override;
    void printing() override;

private:
    core::Decimal rate() const;

    QLineEdit *magacin_;
    ui::CodeBox *kupdob_, *grupa_, *proizvod_;
    ui::DateBox *od_, *do_;
    ui::NumberBox *rabat_;
    bool euro_ = false;
};

}  // namespace lagerko
