#pragma once

#include <QString>

namespace lagerko {

// One-way password storage (Argon2id). Only the hash is ever stored or kept
// in memory beyond the dialog that read the password.
QString hashPassword(const QString &password);
// False for a wrong password and for an empty or malformed stored hash.
bool verifyPassword(const QString &storedHash, const QString &password);

}  // namespace lagerko
