#pragma once

#include "common/appcore/loggeduser.h"
#include "common/appcore/prompts.h"
#include "common/data/database.h"
#include "common/trade/recompute.h"
#include "zuzaro/proc/core/publics.h"
#include "zuzaro/proc/core/settings.h"

#include <QLockFile>

#include <memory>

namespace zuzaro {

// One running copy of the workshop program: its settings, public variables
// and open databases. Handed to every form and procedure. It claims the
// documents it opens for change in the trade container, as the trade
// program's workstations do.
struct Session : trade::StockKeeper {
    Settings settings;
    Publics m;
    app::LoggedUser user;                     // the login's user, apart from m.radnik
    std::unique_ptr<data::Database> korvan;   // the trade container, shared with the trade program
    std::unique_ptr<data::Database> servis;   // the service container `zuzaro`, shared
    std::unique_ptr<data::Database> scratch;  // this workstation's scratch tables
    std::unique_ptr<QLockFile> workFolderLock;
    app::Prompts *prompts = nullptr;

    data::Database &trade() const { return *korvan; }
    data::Database &service() const { return *servis; }
    app::Prompts &ui() const;

    data::Database *tradeContainer() const override { return korvan.get(); }
    app::Prompts &claimPrompts() const override { return ui(); }
    const app::LoggedUser &claimUser() const override { return user; }
    QString workFolder() const override { return settings.glavni; }
    int absentMinutes() const override { return settings.absentMinutes; }
    void chooseWarehouse(const QString &magacin) override { m.magacin = magacin; }
};

}  // namespace zuzaro
