#include "common/ui/picklists.h"
#include "lagerko/forms/core/programregister.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/forms/masterdata/roba.h"

namespace lagerko {

// One line per pick-list: its name, the field a code box takes, the register.
void registerPickLists(Session &s)
{
    ui::PickLists &lists = ui::PickLists::program();
    lists.add(QStringLiteral("radnici"), QStringLiteral("sifra"),
              [&s](QWidget *parent) { return ProgramRegister::pickFrom<Radnici>(s, parent); });
    lists.add(QStringLiteral("roba"), QStringLiteral("sifrob"),
              [&s](QWidget *parent) { return ProgramRegister::pickFrom<Roba>(s, parent); });
}

}  // namespace lagerko
