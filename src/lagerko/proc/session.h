#pragma once

#include "common/appcore/loggeduser.h"
#include "common/appcore/prompts.h"
#include "common/data/database.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/publics.h"
#include "lagerko/proc/settings.h"

#include <QLockFile>

#include <memory>

namespace ui {
class DocumentClaim;
}

namespace lagerko {

// The trade program works in the trade container's rules that both programs
// share (src/common/trade) as in its own.
using namespace trade;

// What procedures ask of the user. The forms implement it with message
// boxes; tests answer it themselves. Procedures never open a widget.
class UserPrompts : public app::Prompts {
public:
    // The master-password dialog: true when the right password was typed
    // (sets m.masterpass).
    virtual bool askMasterPassword() = 0;
};

using app::LoggedUser;

// One running copy of the trade program: its settings, public variables and
// open databases. Handed to every form and procedure.
struct Session : trade::StockKeeper {
    Settings settings;
    Publics m;
    LoggedUser user;
    std::unique_ptr<data::Database> korvan;   // the trade container, shared
    std::unique_ptr<data::Database> fin;      // the finance program's database, shared
    std::unique_ptr<data::Database> scratch;  // this workstation's scratch tables
    std::unique_ptr<QLockFile> workFolderLock;
    UserPrompts *prompts = nullptr;

    data::Database &db() const { return *korvan; }
    UserPrompts &ui() const;

    data::Database *tradeContainer() const override { return korvan.get(); }
    app::Prompts &claimPrompts() const override { return ui(); }
    const LoggedUser &claimUser() const override { return user; }
    QString workFolder() const override { return settings.glavni; }
    int absentMinutes() const override { return settings.absentMinutes; }
    void chooseWarehouse(const QString &magacin) override { m.magacin = magacin; }
};

}  // namespace lagerko
