#pragma once

#include "zuzaro/proc/core/session.h"

#include <QVariantMap>

#include <optional>

namespace zuzaro {

// What the work-order register `nalog` reads and writes, without widgets.

// The register's columns in their order: field and header.
struct RegisterColumnName {
    QString field, header;
};
const QList<RegisterColumnName> &orderRegisterColumns();

// The mark a right click on the order number leaves: 1 on a finished order
// not yet marked, 0 in every other case.
int toggledMark(int zavrsen, int oznaka);

// The owner filter: orders whose owner name contains `text` as typed,
// capitals and small letters told apart; an empty text shows none.
struct OwnerFilter {
    QString text;
};

// The orders in the order of `tag` ("broj" or "faktura"), each with its id
// and the register's columns (with zavrsen, oznaka, fakturisano), in one read.
QList<QVariantMap> orderRegisterRows(const data::Database &service, const QString &tag,
                                     const std::optional<OwnerFilter> &filter = std::nullopt);
// The register a page at a time, as it is scrolled: how many orders it
// shows, `count` of them from place `from` (0 the first), and the place of
// the order `id` (none when the register does not show it).
int orderRegisterCount(const data::Database &service, const std::optional<OwnerFilter> &filter);
QList<QVariantMap> orderRegisterPage(const data::Database &service, const QString &tag,
                                     const std::optional<OwnerFilter> &filter, int from, int count);
std::optional<int> orderRegisterPlace(const data::Database &service, const QString &tag,
                                      const std::optional<OwnerFilter> &filter, qint64 id);

// The right click on an order's number: its mark toggled and stored at once;
// the mark it has now, none when the order is gone.
std::optional<int> toggleOrderMark(Session &s, qint64 id);

// "Nađi nalog": the order whose number is the six characters typed, exactly
// (123 finds nothing, 000123 finds order 000123).
std::optional<qint64> findOrderByNumber(const data::Database &service, const QString &typed);
// "Nađi fakturu": the order that carries the invoice number typed, with or
// without its leading zeros or blanks.
std::optional<qint64> findOrderByInvoice(const data::Database &service, const QString &typed);

}  // namespace zuzaro
