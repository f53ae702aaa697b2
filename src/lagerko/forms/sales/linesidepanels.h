#pragma once

#include "common/core/decimal.h"
#include "common/ui/field.h"

#include <QList>
#include <QObject>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {
class BoxPanel;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

struct EarlierSales;
struct OfferPanel;
struct Session;

// A number the described box `name` of `p` holds.
core::Decimal numberIn(const ui::BoxPanel &p, const QString &name);
// The described shown-only number box `name` (caption, digits, decimals).
ui::Field shownNumber(const QString &name, const QString &caption, int width, int scale);

// A read-only text box of `width` characters added to `p`.
QLineEdit *shownText(ui::BoxPanel &p, const QString &caption, const QString &name, int width);
// The payment term "rokpla" under `caption`: days 0 to 999, "dana." after the box.
ui::NumberBox *paymentTermBox(ui::BoxPanel &p, const QString &caption);

// What the lines pages of the sales entries show beside the line: the three
// margin boxes, the customer's earlier purchases of the article and the
// customer's latest offer for it.
class LineSidePanels : public QObject {
public:
    // Who sees the margin boxes.
    enum class Margins { FromPurchaseLevel, ToEveryone };

    // Adds the boxes to `l`, starting with a new column.
    LineSidePanels(Session &s, ui::BoxPanel &l, QObject *parent, Margins margins = Margins::FromPurchaseLevel);

    // The margin of the stock price over the purchase price.
    void showStockMargin(const core::Decimal &stockPrice, const core::Decimal &ncena);
    // The margin of the line's price after rebate, in percent and per unit.
    void showLineMargins(const core::Decimal &price, const core::Decimal &ncena);
    void showEarlierSales(const EarlierSales &e);
    void showOffer(const OfferPanel &o);
    // A line started: margins 0, no offer banner.
    void clear();

private:
    ui::NumberBox *marzaLager_, *marza_, *marzaIznos_;
    ui::RowsModel *sales_;
    QLineEdit *prodataKolicina_, *prodataVrednost_, *prosecna_;
    QLabel *banner_;
    QWidget *offerPanel_;
    QList<QLineEdit *> offerBoxes_;
};

}  // namespace lagerko
