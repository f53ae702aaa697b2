#pragma once

#include "common/ui/documententry.h"
#include "zuzaro/proc/core/session.h"
#include "zuzaro/proc/workorders/ordersession.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class CodeBox;
}

namespace zuzaro {

// The work-order entry "Radni nalozi": seven pages over one open order
// (OrderSession): "Zaglavlje naloga" (vehicle, reception, finish, VAT flag
// and the totals), "Primedbe komitenta", "Materijal", "Usluge", "Oštećenja
// na vozilu", "Radnici na nalogu" and "Napomena". Each lines page edits its
// own list of the order and writes a line when its last box is left; the
// order is saved ("Upiši nalog") or given up ("Odustani") from the first
// page only. A new order claims its number as the entry opens.
class Unnal : public ui::DocumentEntry {
    Q_OBJECT
public:
    // A new order when `broj` is empty, else the stored order `broj`.
    Unnal(Session &s, const QString &broj = {}, QWidget *parent = nullptr);

    OrderSession &order() const { return sessionAs<OrderSession>(); }
    ui::LinePage *complaintsPage() const { return complaints_; }
    ui::LinePage *materialPage() const { return material_; }
    ui::LinePage *servicesPage() const { return services_; }
    ui::LinePage *workersPage() const { return workers_; }
    QWidget *damagePage() const { return damage_; }
    QWidget *notePage() const { return notePage_; }

protected:
    void opened() override;
    void takeHeader() override;
    void pageShown(QWidget *page) override;
    void pageLeft(QWidget *page) override;
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildComplaints();
    void buildMaterial();
    void buildServices();
    void buildDamage();
    void buildWorkers();
    void buildNote();
    void headerRules();

    ui::CodeFound vehicleFound(const QString &code);
    void showOwner(const QString &kupdob);
    void applyVehicleRule();
    bool finishTickLeft();
    void showHeaderTotals();
    void showDamage();
    void takeDamage();

    Session &s_;
    ui::CodeBox *vehicle_ = nullptr;
    QCheckBox *finished_ = nullptr;
    QLabel *problematic_ = nullptr;
    ui::LinePage *complaints_ = nullptr, *material_ = nullptr, *services_ = nullptr, *workers_ = nullptr;
    QWidget *damage_ = nullptr, *notePage_ = nullptr;
    QPlainTextEdit *note_ = nullptr;
    QHash<QString, QPushButton *> damageButtons_;
    QHash<QString, QLineEdit *> headerTotals_;
    // What the line pages' code look-ups found, for the line written next.
    Decimal articleCost_;
    Decimal workerShare_;
    QString workerIme_, workerPrezime_;
};

}  // namespace zuzaro
