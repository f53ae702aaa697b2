#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// A partner's card: one row per document or ledger line in karkom's fields
// (datum, dokument, brdok, valuta, duguje, potrazuje, iznos the running
// balance, vrsta the payment mark), in date order, the rows of one date in
// the order they were taken.
struct PartnerCard {
    QList<QVariantMap> rows;
    Decimal duguje, potrazuje;  // the debit and credit totals
    Decimal saldo;              // the ledger: debit less credit; the documents: credit less debit
    Decimal nijeDospelo;        // the invoices due after "Do"
    Decimal dospelo;            // "Dospelo za naplatu:"
};

// `karkom`: the lines of the finance program's ledger `gknjiga` that carry
// the partner's code and are booked (datum) in the period, shown on their
// document date (dpo). An empty code gives an empty card.
PartnerCard ledgerCard(const data::Database &fin, const QString &kupdob, const QDate &od, const QDate &doDatuma);

// Which documents the document card takes: "Ulazi" costings and payments,
// "Izlazi" invoices, "Svi dokumenti" all three.
enum class CardDocuments { Ulazi, Izlazi, Svi };

// `karkom2` and the customer contact's "Kartica kupca": the partner's
// costings, goods invoices and payments dated in the period, the balance
// credit less debit, each invoice marked "DA" when the period's credit
// covers it oldest first, "NE" when it is not covered and due on `today` or
// earlier; the credit rows "DA". An empty code gives an empty card.
PartnerCard documentCard(const data::Database &db, const QString &kupdob, const QDate &od, const QDate &doDatuma,
                         CardDocuments which, const QDate &today);

// `karsvi`: one row per partner (in code order) in karkom's fields kupdob,
// nazkom (30 characters), tel1, tel2, duguje (its invoices of the period),
// potrazuje (its payments), iznos (credit less debit) and dospelo (the debt
// less the invoices due after "Do", 0 when that is not positive).
struct AllCustomers {
    QList<QVariantMap> rows;
    Decimal dospelo, duguje, potrazuje, saldo;  // saldo: credit less debit
};
AllCustomers karsvi(const data::Database &db, const QDate &od, const QDate &doDatuma);

}  // namespace lagerko
