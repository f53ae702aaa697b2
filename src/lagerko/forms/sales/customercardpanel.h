#pragma once

#include <QWidget>

namespace ui {
class BoxPanel;
class RowsModel;
}  // namespace ui

namespace lagerko {

struct CustomerCard;
struct Session;

// "Kartica komitenta:" on the header page of an invoice-built entry: the
// card's rows by date ("Datum", "Magacin", "Dokument", "Broj dokumenta",
// "Duguje", "Potrazuje", "Vrsta") and its sums "Fakturisano:", "Placeno:"
// and "Saldo:".
class CustomerCardPanel : public QWidget {
public:
    CustomerCardPanel(Session &s, QWidget *parent);
    void show(const CustomerCard &card);

private:
    ui::RowsModel *rows_;
    ui::BoxPanel *sums_;
};

}  // namespace lagerko
