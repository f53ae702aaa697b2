#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

#include <optional>

class QTableView;

namespace lagerko {

// "Nazivi koji ne zadovoljavaju kriterijume fiskalnog stampaca": the clash
// list of the last name check (scratch table istinaz) with the printer's
// rules for names. Enter in the list or "Zatvori" close it with the listed
// name chosen; "Export u excel" writes the list as the spreadsheet istinaz.
class Istinaz : public QDialog {
    Q_OBJECT
public:
    explicit Istinaz(Session &s, QWidget *parent = nullptr);

    // The name the register goes to: the chosen row's, empty for an empty
    // list (the first article in name order); nothing when the form was left
    // with Esc or its close box.
    const std::optional<QString> &chosen() const { return chosen_; }

private:
    void zatvori();
    void export_();

    Session &s_;
    QTableView *list_;
    std::optional<QString> chosen_;
};

}  // namespace lagerko
