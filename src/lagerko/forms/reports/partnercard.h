#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/reports/partnercards.h"

class QLineEdit;

namespace ui {
class ChoiceBox;
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// "Kartica komitenta" of one partner over karkom's fields: the partner
// (the program-wide choice), the period, the options "Ulazi", "Izlazi",
// "Svi dokumenti", the seven columns, the totals and "Stampanje kartice"
// on the layout karkom in date order.
class PartnerCardWindow : public ProgramReport {
    Q_OBJECT
public:
    enum class Kind { Ledger, Documents };
    PartnerCardWindow(Session &s, Kind kind, QWidget *parent);

    ui::CodeBox *partnerBox() const { return kupdob_; }
    // The card's own "Danas" for the overdue mark; the workstation's date until set.
    void setToday(const QDate &today) { today_ = today; }

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;
    QList<QVariantMap> printRows(const QString &layout) const override;

    Kind kind_;
    QLineEdit *magacin_ = nullptr;
    ui::CodeBox *kupdob_;
    ui::DateBox *od_, *do_;
    ui::ChoiceBox *documents_;
    PartnerCard card_;
    QDate today_;
};

// `karkom`: the ledger card from the finance program's general ledger.
class Karkom : public PartnerCardWindow {
    Q_OBJECT
public:
    Karkom(Session &s, QWidget *parent = nullptr);
};

// `karkom2`: the document card; it opens on the program-wide partner and
// period with "Svi dokumenti" chosen and builds when "Napravi" is pressed.
class Karkom2 : public PartnerCardWindow {
    Q_OBJECT
public:
    Karkom2(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
