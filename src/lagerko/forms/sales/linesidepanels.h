#pragma once

#include "common/core/decimal.h"
#include "common/ui/field.h"

#include <QList>
#include <QObject>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {
class BoxPanel;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

struct CustomerCard;
struct EarlierSales;
struct OfferPanel;
struct Session;

// A number the described box `name` of `p` holds.
core::Decimal numberIn(const ui::BoxPanel &p, const QString &name);
// The described shown-only number box `name` (caption, digits, decimals).
ui::Field shownNumber(const QString &name, const QString &caption, int width, int scale);

// The described shown-only text box `name` (caption, characters), as typed.
ui::Field shownText(const QString &name, const QString &caption, int width);
// A read-only text box of `width` characters added to `p`.
QLineEdit *shownText(ui::BoxPanel &p, const QString &caption, const QString &name, int width);
// "Porez:" of a lines page left: an empty tariff is refused without a word,
// one that tarife has not with "Zao mi je ali takva tarifa ne postoji";
// otherwise the boxes tarifa and stopa show its code and rate and m.tarifa
// takes the code. Its rate; none when refused.
std::optional<core::Decimal> tariffLeft(Session &s, ui::BoxPanel &l);
// The payment term "rokpla" under `caption`: days 0 to 999, "dana." after the box.
ui::NumberBox *paymentTermBox(ui::BoxPanel &p, const QString &caption);

// What the lines pages of the sales entries show beside the line: the three
// margin boxes, the customer's earlier purchases of the article and the
// customer's latest offer for it.
class LineSidePanels : public QObject {
public:
    // Who sees the margin boxes.
    enum class Margins { FromPurchaseLevel, ToEveryone };

    // Whether the customer's latest offer is shown.
    enum class Offers { Shown, None };

    // Adds the boxes to `l`, starting with a new column.
    LineSidePanels(Session &s, ui::BoxPanel &l, QObject *parent, Margins margins = Margins::FromPurchaseLevel,
                   Offers offers = Offers::Shown);

    // The margin of the stock price over the purchase price.
    void showStockMargin(const core::Decimal &stockPrice, const core::Decimal &ncena);
    // The margin of the line's price after rebate, in percent and per unit.
    void showLineMargins(const core::Decimal &price, const core::Decimal &ncena);
    // "Rabat:" left in `lines`: a rebate gives the line its discounted price
    // ("Cena sa P/P:"), and the margin boxes follow at purchase price `ncena`.
    void rebateLeft(ui::BoxPanel &lines, const core::Decimal &ncena);
    void showEarlierSales(const EarlierSales &e);
    void showOffer(const OfferPanel &o);
    // A line started: margins 0, no offer banner.
    void clear();

private:
    ui::NumberBox *marzaLager_, *marza_, *marzaIznos_;
    ui::RowsModel *sales_;
    QLineEdit *prodataKolicina_, *prodataVrednost_, *prosecna_;
    QLabel *banner_ = nullptr;
    QWidget *offerPanel_ = nullptr;
    QList<QLineEdit *> offerBoxes_;
};

// The customer card of the header pages ("Kartica komitenta:" with
// "Fakturisano:", "Placeno:" and "Saldo:"), added below the boxes of `page`.
class CustomerCardPanel : public QObject {
public:
    CustomerCardPanel(Session &s, QWidget *page, QObject *parent);
    void show(const CustomerCard &card);

private:
    ui::RowsModel *card_;
    ui::BoxPanel *sums_;
};

}  // namespace lagerko
