#include "common/ui/picklists.h"
#include "lagerko/forms/core/programregister.h"
#include "lagerko/forms/core/radnici.h"
#include "lagerko/forms/masterdata/komitenti.h"
#include "lagerko/forms/masterdata/magacin1.h"

namespace lagerko {

// One line per pick-list: its name, the field a code box takes, the register.
void registerPickLists(Session &s)
{
    ui::PickLists &lists = ui::PickLists::program();
    lists.add(QStringLiteral("radnici"), QStringLiteral("sifra"),
              [&s](QWidget *parent) { return ProgramRegister::pickFrom<Radnici>(s, parent); });
    // partners and warehouses
    lists.add(QStringLiteral("komitenti"), QStringLiteral("kupdob"),
              [&s](QWidget *parent) { return ProgramRegister::pickFrom<Komitenti>(s, parent); });
    for (const auto twin : {Magacin1::Twin::Magacin, Magacin1::Twin::Magacin1})
        lists.add(twin == Magacin1::Twin::Magacin ? QStringLiteral("magacin") : QStringLiteral("magacin1"),
                  QStringLiteral("magacin"), [&s, twin](QWidget *parent) {
                      Magacin1 form(s, twin, parent, ProgramRegister::Opened::AsPickList);
                      return form.pick();
                  });
}

}  // namespace lagerko
