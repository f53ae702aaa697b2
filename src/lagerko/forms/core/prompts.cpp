/*
 * Routes the master password question to the unoslozinke dialog, placed over owner().
 */
#include "lagerko/forms/core/prompts.h"

#include "lagerko/forms/core/unoslozinke.h"

namespace lagerko {

bool FormPrompts::askMasterPassword()
{
    return unoslozinke(s_, owner());
}

}  // namespace lagerko
