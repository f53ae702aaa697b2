#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// A typed master password as it is hashed and checked: trimmed, in capitals.
QString masterPasswordText(const QString &typed);

// Whether a typed entry matches the stored hash. With no master password set
// (an empty hash) only an empty entry matches.
bool masterPasswordMatches(const QString &storedHash, const QString &typed);

// The answer of unoslozinke: m.masterpass := whether `typed` matches m.mpassword.
bool answerMasterPassword(Session &s, const QString &typed);

// The change of mlozinka: a non-empty new password is stored as its hash in
// the first row of parame (made when there is none) and in m.mpassword; an
// empty one changes nothing. False when the write did not happen (the user
// has been told why, or gave up waiting for the data).
bool changeMasterPassword(Session &s, const QString &typed);

}  // namespace lagerko
