#pragma once

#include "lagerko/forms/shared/programreport.h"

class QLabel;

namespace ui {
class CodeBox;
}

namespace lagerko {

// "Porucivanje robe": the articles of one manufacturer after another, each
// once, with their sales of the period, stock and total sales in a
// warehouse, beside the quantity to order ("Porucujem") that "Zapamti
// porudzbinu" keeps in the stock rows and the next build shows again.
// Printed (poruci) and exported (poruci) with the ordered rows, or also
// those sold in the period.
class Poruci : public ProgramReport {
    Q_OBJECT
public:
    explicit Poruci(Session &s, QWidget *parent = nullptr);

    void zapamti();
    void nuliranje();
    // "Excel samo poruceno" and, `sales`, "Excel prodaja i poruceno".
    void excel(bool sales);

protected:
    QList<QVariantMap> makeRows() override;
    void printing() override;
    QVariantMap values() const override;

private:
    void period();

    ui::CodeBox *proizvod_;
    QLabel *progress_;
    data::Table fields_;
};

}  // namespace lagerko
