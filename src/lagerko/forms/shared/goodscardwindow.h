#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/stock/goodscard.h"

class QLineEdit;

namespace ui {
class CodeBox;
}

namespace lagerko {

// "Kartica robe": one article's card in a warehouse over a period over
// robkar's fields: "Magacin:" (a known warehouse; leaving it makes it the
// current one), "Sifra robe:", "Od:", "Do:" (today), the options "Ulazi",
// "Izlazi", "Svi dokumenti", the eleven columns, "Nabavna cena:" of the row
// at hand, the six totals and "Stampanje kartice" on the window's layout
// (m.salul, m.saliz and m.saldo the received, the issued and the final stock).
class GoodsCardWindow : public ProgramReport {
    Q_OBJECT
protected:
    // The article box: the goods card with levelling's own lookup, or the
    // program-wide choice of the goods reports.
    enum class ArticleBox { Lookup, Choice };
    // Cells TypedOver take what is typed into that row only (and so into the
    // print); nothing is worked out again.
    enum class Cells { Locked, TypedOver };
    GoodsCardWindow(Session &s, const QString &name, const QString &layout, ArticleBox articleBox, Cells cells,
                    QWidget *parent);

    // The card of the boxes.
    virtual GoodsCard build(const QString &magacin, const QString &sifrob, const QDate &od, const QDate &do_, CardKinds kinds) = 0;

    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;
    void printing() override;

private:
    void rowAt(int row);
    QString article() const;

    GoodsCard card_;
    QLineEdit *nabavna_;
    ui::CodeBox *choice_ = nullptr;
};

}  // namespace lagerko
