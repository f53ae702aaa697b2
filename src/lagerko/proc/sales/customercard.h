#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>

namespace lagerko {

using core::Decimal;

// The customer card shown on the header page of the invoice entries
// ("Kartica komitenta:"): the partner's payments and documents, by date.
struct CardRow {
    QDate datum;
    QString dokument;  // the number of the document paid, or of the document
    Decimal duguje;    // a document's value
    Decimal potrazuje; // a payment
};

struct CustomerCard {
    QList<CardRow> rows;
    Decimal fakturisano;  // "Fakturisano:", the sum of duguje
    Decimal placeno;      // "Placeno:", the sum of potrazuje
    Decimal saldo;        // "Saldo:" = "Placeno:" - "Fakturisano:"
};

// The card of `kupdob` from its payments (uplate) and the headers of
// `headers`: zagfak (goods invoices of every warehouse, for the goods and the
// service invoice entries), zagifak (internal notes), or the VRK, KALO or
// loan headers (zagvrk, zagkalo, zagrev) for their entries. Payments come before
// documents of the same date. A blank code gives an empty card.
CustomerCard customerCard(const data::Database &db, const QString &kupdob,
                          const QString &headers = QStringLiteral("zagfak"));

}  // namespace lagerko
