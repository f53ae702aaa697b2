#pragma once

#include "zuzaro/forms/workorders/workshopreport.h"

class QLineEdit;
class QTableView;

namespace ui {
class CodeBox;
class RowsModel;
}  // namespace ui

namespace zuzaro {

// "Kartica vozila": the orders of one vehicle opened in a period, their
// totals, and for the order under the cursor its complaints, services and
// material (at the order's rate). The vehicle box shows the program's
// current vehicle each time the "Vozilo:", "Od:" or "Do:" box is entered,
// F1 in any of them opens the vehicle pick-list, and leaving one checks the
// vehicle: a vehicle found becomes the program's current one. The window
// keeps its lines apart from every work order open in an entry.
class Karvoz : public WorkshopReport {
    Q_OBJECT
public:
    explicit Karvoz(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    void made() override;
    QList<QVariantMap> printRows(const QString &layout) const override;
    QVariantMap values() const override;

private:
    bool checkVehicle();
    void pickVehicle();
    void showDetails();

    ui::CodeBox *vozilo_;
    QHash<QString, QLineEdit *> shown_;  // the vehicle found, by field
    core::Decimal usluge_, materijal_, pdv_;
    ui::RowsModel *complaints_, *services_, *material_;  // the order under the cursor
    QLineEdit *sumUsluge_, *sumMaterijal_;
};

}  // namespace zuzaro
