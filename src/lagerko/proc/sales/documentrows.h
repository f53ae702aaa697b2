#pragma once

#include "lagerko/proc/numbering.h"

#include <QDate>
#include <QSqlQuery>

#include <optional>
#include <utility>

namespace lagerko {

// Row reading and writing shared by the invoice-type documents.

// Field values of one row write, in order.
using RowValues = QList<std::pair<QString, QVariant>>;

QVariant dateValue(const QDate &d);  // a null date for an invalid one
// A decimal bound at the column's scale.
inline QVariant decValue(const Decimal &d, int scale) { return d.toVariant(scale); }

// UPDATE table SET ... WHERE id = ?
void updateRow(const data::Database &db, const QString &table, qint64 id, const RowValues &values);
// INSERT ... RETURNING id
qint64 insertRow(const data::Database &db, const QString &table, const RowValues &values);

// Reads a column of the current row by name.
class RowReader {
public:
    explicit RowReader(const QSqlQuery &q) : q_(q) {}
    QString text(const char *name) const;  // without trailing blanks
    Decimal dec(const char *name, int scale) const;
    int integer(const char *name) const;
    QDate date(const char *name) const;

private:
    const QSqlQuery &q_;
};

// The partner's name as a header stores it: the first 30 characters of
// kupdob.naziv; blank when the code is blank or unknown.
QString partnerName(const data::Database &db, const QString &kupdob);

// The rate zbir of a tariff; empty when the tariff is not in tarife.
std::optional<Decimal> tariffRate(const data::Database &db, const QString &tarifa);

// Draws the next number of `counter` that no header of `tabela` holds yet
// and appends the header with it, inside the unit: a number some other
// writer (the workshop's work orders) has taken already is skipped, never
// handed out again. With `perWarehouse` a number is taken when a header of
// that warehouse has it, and the header gets the warehouse; otherwise a
// header of any warehouse takes it, and the header gets the number alone.
// Empty when the user gave up waiting for a lock.
std::optional<QString> appendNewHeader(UnitOfWork &uow, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse);

}  // namespace lagerko
