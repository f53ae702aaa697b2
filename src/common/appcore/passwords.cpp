/*
 * Makes and checks password hashes with libsodium. Both directions go through initSodium first and
 * encode the password as UTF-8, which must stay the same in both or stored hashes stop matching.
 */
#include "common/appcore/passwords.h"

#include "common/core/apperror.h"

#include <sodium.h>

#include <atomic>

namespace app {
namespace {

std::atomic<HashCost> costOfNewHashes{HashCost::Interactive};

void initSodium()
{
    // The static runs sodium_init once, even with several threads. A failure is remembered, so
    // each later call throws again; a positive result only means it was initialised already.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw core::AppError(QStringLiteral("Biblioteka za lozinke ne moze da se pokrene"));
}

}  // namespace

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray pw = password.toUtf8();
    const bool minimal = costOfNewHashes.load() == HashCost::Minimal;
    char out[crypto_pwhash_STRBYTES];
    // Fails when the memory that the chosen limit asks for cannot be had.
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw core::AppError(QStringLiteral("Nema dovoljno memorije za lozinku"));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &storedHash, const QString &password)
{
    initSodium();
    const QByteArray hash = storedHash.trimmed().toLatin1();
    // A valid hash string with its closing zero fits in crypto_pwhash_STRBYTES, so anything as
    // long as that cannot be one.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

void setHashCost(HashCost cost)
{
    costOfNewHashes.store(cost);
}

}  // namespace app
