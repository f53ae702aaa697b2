#pragma once

#include "lagerko/forms/shared/programdocumententry.h"

class QComboBox;

namespace ui {
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

class CustomerCardPanel;
class LineSidePanels;
class OfferSession;

// "Ponuda": the entry of one offer, beside the offer list, maximised. The
// header page holds the customer with the card of the invoice entries, the
// terms, the rate and "Racunam porez:", whose change works every line out
// again; the lines page the article with its stock, the markup ladder over
// its purchase price, the customer's earlier purchases and the five totals.
// A line is written when "Cena sa P/P:" is left. Nothing moves stock. The
// salesman is the one chosen in "Komercijalista:".
class Uipon : public ProgramDocumentEntry {
    Q_OBJECT
public:
    // A new offer under `c.key.number` proposed (c.mode New), or the stored one.
    Uipon(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

    OfferSession &offer() const;

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;
    QVariantMap typedLine() const override;

private:
    void buildHeader();
    void buildLines();
    bool customerLeft();
    void showCustomer(bool withCard);
    bool switchLeft();
    bool articleLeft();
    void priceLeft();
    void discountLeft();
    bool tariffLeft();
    void showMargins();
    core::Decimal customerRebate() const;

    ui::NumberBox *rokpla_;
    QComboBox *radnik_;
    CustomerCardPanel *card_;
    LineSidePanels *side_;
    ui::RowsModel *ladder_;
    QString tarifa_;  // the tariff in hand, proposed for the next line
    core::Decimal ncena_;  // the stock row's purchase price of the line's article
    bool cenasaporTyped_ = false;
    bool rebateProposed_ = false;
};

}  // namespace lagerko
