#pragma once

#include <QString>

namespace app {

// One-way password storage (Argon2id). Only the hash is ever stored or kept
// in memory beyond the dialog that read the password.
QString hashPassword(const QString &password);
// False for a wrong password and for an empty or malformed stored hash.
// The cost is read from the stored hash, so a hash of any cost verifies.
bool verifyPassword(const QString &storedHash, const QString &password);

// The cost of the hashes made from now on, for the whole process. The
// programs keep the interactive cost; test fixtures that make many users
// lower it to the minimum.
enum class HashCost { Interactive, Minimal };
void setHashCost(HashCost cost);

}  // namespace app
