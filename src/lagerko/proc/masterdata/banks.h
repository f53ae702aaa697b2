#pragma once

#include "common/data/outcome.h"
#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// A bank account of the firm (banke).
struct BankAccount {
    QString banka;  // the code
    QString tr;     // the account number
    QString opis;   // the bank's name
};

// The account of `code` (tag banka); refused with "Zao mi je ali ne postoji
// takva banka!" when there is none.
data::Found<BankAccount> bankAccount(const data::Database &db, const QString &code);
// The main account (tag glavni under the key 1); none when no account is marked.
std::optional<BankAccount> mainBankAccount(const data::Database &db);
// Makes `a` the chosen account of the publics m.sifban, m.trfir and m.nazban;
// none blanks them.
void chooseBankAccount(Publics &m, const std::optional<BankAccount> &a);

// A click on "Osnovni": the account `id` becomes the main account (glavni 1)
// or, unticked, an ordinary one; every other account loses the mark in the
// same write, so there is never more than one main account. False when the
// account is gone or the write did not happen.
bool postaviGlavniRacun(Session &s, qint64 id, bool glavni);

}  // namespace lagerko
