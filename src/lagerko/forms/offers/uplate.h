#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Uplate": the payments received from partners, in date order. A payment
// has no code of its own: "Unos" proposes today, the bank "D" and the
// day's rate; the partner comes through F1 or a right click on its box and
// is refused at "Prihvati" when no partner has the code (an empty one is
// kept: reversals find such payments by the document they pay). The
// current row's partner is the program's current partner. "Nadji uplatu"
// stands on the first payment of a document in document order, "Datum"
// returns to date order at the first payment of the current row's date.
class Uplate : public ProgramRegister {
    Q_OBJECT
public:
    explicit Uplate(Session &s, QWidget *parent = nullptr);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void entryStarted() override;
    Written write(const Entry &entry) override;

private:
    void nadjiUplatu();
    void byDate(int column);
};

}  // namespace lagerko
