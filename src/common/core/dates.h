#pragma once

#include <QDate>
#include <QString>

namespace core {

// Dates are shown and typed as dd.mm.yyyy.
QString toScreen(const QDate &d);
// Parses "31.12.2024" (also "31.12.24" and "3.1.2024"); an invalid date on bad text.
QDate fromScreen(const QString &text);

}  // namespace core
