#pragma once

#include "common/core/decimal.h"

#include <QSqlQuery>
#include <QString>

// Reading the columns of a document's stored row by name.

namespace lagerko {

// A text column without its trailing blanks.
QString textAt(const QSqlQuery &q, const char *field);

// A NUMERIC column of a row, at its scale.
core::Decimal decimalAt(const QSqlQuery &q, const char *field, int scale);

}  // namespace lagerko
