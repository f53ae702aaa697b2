#pragma once

#include "zuzaro/proc/core/session.h"
#include "zuzaro/proc/core/vehicles.h"

#include <QWidget>

class QLineEdit;
class QTableView;

namespace ui {
class RowsModel;
}

namespace zuzaro {

// The notes of one vehicle ("Form1"), opened by "Napomena" of the vehicle
// register. The notes are edited in the window alone; "Upisi u bazu"
// stores them. Esc closes it, asking first while notes are not stored.
class Napomena : public QWidget {
    Q_OBJECT
public:
    Napomena(Session &s, VehicleNotes notes, QWidget *parent = nullptr);
    const VehicleNotes &notes() const { return notes_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    enum class State { View, New, Edit };
    void showNotes(int current);
    void currentChanged();
    void unos();
    void ispravka();
    void brisanje();
    void noteLeft();
    void upisi();
    void setState(State state);

    Session &s_;
    VehicleNotes notes_;
    State state_ = State::View;
    ui::RowsModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QLineEdit *note_ = nullptr;
    QList<QWidget *> viewButtons_;
};

}  // namespace zuzaro
