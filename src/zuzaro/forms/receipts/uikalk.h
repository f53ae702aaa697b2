#pragma once

#include "common/ui/documententry.h"
#include "zuzaro/proc/receipts/costingsession.h"

class QLineEdit;
class QTableWidget;

namespace zuzaro {

// "Zaduzenje": a goods-receipt costing of the workshop, its header with the
// supplier's invoice and payments, its lines priced from the euro price
// through the dependent-cost ratio, the tariff's rate, the rabat and the
// margin to the price the goods are held at in stock.
class Uikalk : public ui::DocumentEntry {
    Q_OBJECT
public:
    // A new costing with an empty `brdok`; else the stored one of `magacin`.
    Uikalk(Session &s, const QString &magacin = {}, const QString &brdok = {}, QWidget *parent = nullptr);

protected:
    void opened() override;
    void lineStarted() override;
    void lineShown(int row) override;
    void linesShown() override;
    QVariantMap typedLine() const override;
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;

private:
    CostingSession &costing() const { return sessionAs<CostingSession>(); }
    void buildPayments();
    void showPayments();
    bool articleLeft();
    void showPrices();

    Session &s_;
    LinePrices prices_;
    QTableWidget *bankPayments_ = nullptr, *directPayments_ = nullptr;
};

}  // namespace zuzaro
