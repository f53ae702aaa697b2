#pragma once

#include "common/data/database.h"

namespace lagerko {

// The rows of the partner register's print (layout kupdob): every partner
// in the order of the register's tag, texts without trailing blanks, the
// rebate and the deferred payment as decimals.
QList<QVariantMap> kupdobPrintRows(const data::Database &db, const QString &tag = QStringLiteral("kupdob"));

}  // namespace lagerko
