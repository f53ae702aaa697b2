#pragma once

#include "common/data/registertable.h"
#include "lagerko/proc/session.h"

#include <QWidget>

class QAction;
class QTableView;

namespace ui {
class CheckedBox;
class DateBox;
class NumberBox;
class RegisterModel;
}  // namespace ui

namespace lagerko {

// "Kursna lista": the dated rates of the euro and the dollar. The list is in
// date order and its cells are overtyped in place; "Nova" adds a row,
// "Izmena" changes the rates of the latest row, "Brisanje" deletes the row
// of the list. "Nađi" goes to the rates in force on a date. Esc is the only
// way to close it.
class Kurs : public QWidget {
    Q_OBJECT
public:
    explicit Kurs(Session &s, QWidget *parent = nullptr);
    ~Kurs() override;

    enum class Mode { Browse, New, Edit };
    Mode mode() const { return mode_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QAction *action(const QString &text, void (Kurs::*slot)(), const QKeySequence &key = {});
    void setMode(Mode m);
    void showRow(std::optional<qint64> id);  // read the list again, that row current (none: the last)
    void fillBoxes(const data::RegisterRecord &r);
    bool writeCell(const data::RegisterRecord &row, const QString &field, const QVariant &value);
    std::optional<data::RegisterRecord> currentRow() const;

    void nova();
    void izmena();
    void upisi();
    void odustani();
    void brisanje();
    void nadji();
    void zatvori() { close(); }

    Session &s_;
    data::RegisterTable table_;
    Mode mode_ = Mode::Browse;
    data::RegisterRecord loaded_;  // the row "Izmena" read
    bool started_ = false;

    ui::RegisterModel *model_;
    QTableView *grid_;
    ui::DateBox *datum_, *nadjiDatum_;
    ui::NumberBox *dolar_, *euro_;
    QAction *nova_, *izmena_, *brisanje_, *upisi_, *odustani_;
};

}  // namespace lagerko
