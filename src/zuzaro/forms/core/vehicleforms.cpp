/*
 * Registers a callback that opens Vozila on the stack and returns its pick(); the session must
 * outlive the registration.
 */
#include "zuzaro/forms/core/vehicleforms.h"

#include "common/ui/picklists.h"
#include "zuzaro/forms/core/vozila.h"

namespace zuzaro {

void registerVehiclePickLists(Session &s)
{
    ui::PickLists::program().add(QStringLiteral("vozila"), QStringLiteral("sifra"), [&s](QWidget *parent) {
        Vozila form(s, parent);
        return form.pick();
    });
}

}  // namespace zuzaro
