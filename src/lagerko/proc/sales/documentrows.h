#pragma once

#include "common/data/fieldmap.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/unitofwork.h"
#include "common/trade/numbering.h"

#include <QDate>
#include <QSqlQuery>

#include <functional>
#include <optional>
#include <utility>

namespace lagerko {

// Row reading and writing shared by the invoice-type documents.

using data::dateValue;
// A decimal bound at the column's scale.
inline QVariant decValue(const Decimal &d, int scale) { return d.toVariant(scale); }

using data::insertRow;
using data::updateRow;

// The id of the first row of `table` matching `where` in the order of `tag`.
std::optional<qint64> firstRowId(const data::Database &db, const QString &table, const QString &where,
                                 const QVariantList &binds, QStringView tag);

// The rate zbir of a tariff; empty when the tariff is not in tarife.
std::optional<Decimal> tariffRate(const data::Database &db, const QString &tarifa);

// trade::appendNewHeader in a unit of its own, written at once.
std::optional<QString> appendNewHeader(Session &s, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse);

// "Nova": draws the number, appends the header and claims it for the entry
// in one unit, so that no other workstation claims the new document first.
struct NewDocument {
    QString brdok;
    EditClaim claim;
};
std::optional<NewDocument> newClaimedHeader(Session &s, Counter counter, const QString &tabela, const QString &magacin,
                                            bool perWarehouse);

QString invoiceLockedText();  // "Faktura je zakljucana!"

// Why the save of an invoice open for change may not write: the invoice was
// locked, or the entry's claim ended from elsewhere, since it was opened.
enum class SaveBar { None, Locked, ClaimEnded };
// Read under the header's lock: the stored header `id` of `headers`, if it
// exists yet, and the entry's claim.
SaveBar invoiceSaveBar(const data::Database &db, const QString &headers, std::optional<qint64> id, const EditClaim &claim);
// Tells the user why the save did not write; nothing for SaveBar::None.
void tellSaveBar(Session &s, SaveBar bar);

// The delete of the invoice lists that keep the header (goods and service
// invoices), held under the invoice's claim and its header's lock: one unit
// sets the header's `blanks`, runs `takeBack` (the stock of the lines, before
// they go) and deletes the lines of `lines`. A locked invoice is refused with
// invoiceLockedText(), so is one open for change elsewhere. Then the journal
// lines the posting kind `vrsta` wrote for it are removed (hand-made ones
// stay). False when nothing was deleted.
bool deleteKeepingHeader(Session &s, const QString &headers, const QString &lines, const QString &magacin,
                         const QString &brdok, const QVariantMap &blanks, const QString &vrsta,
                         const std::function<bool(UnitOfWork &)> &takeBack = {});

}  // namespace lagerko
