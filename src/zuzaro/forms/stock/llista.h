#pragma once

#include "zuzaro/forms/workorders/workshopreport.h"
#include "zuzaro/proc/stock/stock.h"

class QLineEdit;
class QPushButton;

namespace ui {
class NumberBox;
}

namespace zuzaro {

// "Lager lista": the stock of every article of a warehouse, with the two
// quantity tests ("Neaktivan"/"Aktivan"), cells typed over, the four prints
// of the layout llista, the value on F7, the finds by code and by name and
// the export LAGER.xlsx in the working folder.
class Llista : public WorkshopReport {
    Q_OBJECT
public:
    explicit Llista(Session &s, QWidget *parent = nullptr);

    // "Nadji sifru", "Nadji naziv": the list in code (name) order, at the
    // first row beginning with the box's text; no row current when none does.
    void nadjiSifru();
    void nadjiNaziv();
    // F7.
    void ukupnaVrednost();
    // One of the four prints of the layout llista over the list as it stands.
    void stampaj(StockListPrint print);

protected:
    QList<QVariantMap> makeRows() override;
    void made() override;
    QVariantMap printValues(const QString &layout) const override;

private:
    QPushButton *toggle(const QString &name);
    void find(const QString &field, const QString &text);

    QLineEdit *magacin_, *sifrob_, *naziv_;
    ui::NumberBox *manja_, *veca_;
    QPushButton *manjaAkt_, *vecaAkt_, *nadjiSifru_;
    StockListSwitches switches_{};
};

}  // namespace zuzaro
