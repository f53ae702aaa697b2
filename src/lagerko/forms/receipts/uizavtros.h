#pragma once

#include "lagerko/proc/receipts/dependentcosts.h"
#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class CodeBox;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

// "Zavisni troskovi": the itemised dependent costs of one costing, each with
// the partner who charged it, its kind, a base and its VAT. Modal. Browse
// state ("Unos", "Ispravka", "Brisanje") and entry state ("Upisi",
// "Odustani"); every write is one unit of work on this costing's rows only.
class Uizavtros : public QDialog {
    Q_OBJECT
public:
    Uizavtros(Session &s, const QString &magacin, const QString &brdok, QWidget *parent = nullptr);

    // The rows shown, in stored order.
    const QList<DependentCost> &costs() const { return costs_; }

private:
    void reload(qint64 standOn = 0);
    void browse();
    void enter(bool change);
    void upisi();
    void brisanje();
    bool cellTyped(int row, const QString &field, const QVariant &value);
    bool partnerLeft();
    bool kindLeft();
    void showPartner(const QString &code);
    int currentRow() const;

    Session &s_;
    QString magacin_, brdok_;
    QList<DependentCost> costs_;
    qint64 changing_ = 0;  // the row "Ispravka" took; 0 for "Unos"

    ui::CodeBox *kupdob_, *staje_;
    QLineEdit *naziv_, *adresa_, *mesto_, *opis_;
    ui::NumberBox *osnovica_, *pdv_, *topVrednost_;
    ui::RowsModel *model_;
    QTableView *grid_;
    QPushButton *unos_, *ispravka_, *brisanje_, *upisiButton_, *odustani_;
};

}  // namespace lagerko
