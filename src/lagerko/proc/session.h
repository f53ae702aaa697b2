#pragma once

#include "common/appcore/loggeduser.h"
#include "common/appcore/prompts.h"
#include "common/data/database.h"
#include "lagerko/proc/publics.h"
#include "lagerko/proc/settings.h"

#include <QLockFile>

#include <memory>

namespace ui {
class DocumentClaim;
}

namespace lagerko {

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
struct Session {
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
};

}  // namespace lagerko
