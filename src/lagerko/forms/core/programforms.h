#pragma once

#include "common/app/formregistry.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using FormRegistry = app::FormRegistry<Session>;

// The trade program's forms, filled once by registerProgramForms().
FormRegistry &programForms();

// Adds every form of the trade program to `forms`.
void registerProgramForms(FormRegistry &forms);

}  // namespace lagerko
