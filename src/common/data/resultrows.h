#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QSqlQuery>

#include <QVariantMap>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// What the long lists and reports share to read their rows and turn them
// into the grid's rows cheaply.
namespace data {

// `sql` over `binds`, read once row by row: no rows are kept behind the
// current one (the lists of tens of thousands of rows).
QSqlQuery readOnce(const Database &db, const QString &sql, const QVariantList &binds = {});

// Runs a statement whose rows are read once, front to back: on SQLite no
// rows are kept behind the current one; PostgreSQL's rows come in one piece
// (one by one they cost more than the reading).
QSqlQuery readRows(const Database &db, const QString &sql, const QVariantList &binds);

// Sorts `rows` by their code as the grid lists them, unless they are so
// already (the rows are moved once, not at every step of the sort).
template <class T>
void inCodeOrder(std::vector<T> &rows, QString T::*code)
{
    const auto byCode = [code](const T &a, const T &b) { return a.*code < b.*code; };
    if (std::is_sorted(rows.begin(), rows.end(), byCode))
        return;
    std::vector<T *> order;
    order.reserve(rows.size());
    for (T &r : rows)
        order.push_back(&r);
    std::sort(order.begin(), order.end(), [code](const T *a, const T *b) { return a->*code < b->*code; });
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (T *r : order)
        sorted.push_back(std::move(*r));
    rows = std::move(sorted);
}

// A row of the grid from its fields, given in the order of their names (any
// other order is slower, not wrong).
template <std::size_t N>
QVariantMap rowOf(std::pair<QString, QVariant> (&&fields)[N])
{
    std::map<QString, QVariant> row;
    for (auto &[field, value] : fields)
        row.emplace_hint(row.end(), std::move(field), std::move(value));
    return QVariantMap(std::move(row));
}

class SharedDecimals;

// The grid's rows of `count` items, item i's made by row(i, shared), in the
// items' order. A long list's rows are made on a few threads at once (making
// them costs as much as reading them), each with SharedDecimals of its own;
// `row` may only read what nothing changes meanwhile, and throws nothing.
QList<QVariantMap> rowsMadeAtOnce(qsizetype count, const std::function<QVariantMap(qsizetype, SharedDecimals &)> &row);

// The values of decimals for the rows of one list: a value met among the
// last few (a zero, a tariff's rate, a small quantity) is handed out again
// instead of a copy, so a long list holds far fewer.
class SharedDecimals {
public:
    QVariant operator()(core::Decimal d);

private:
    std::array<std::pair<core::Decimal, QVariant>, 8> recent_{};
    int used_ = 0, next_ = 0;
};

}  // namespace data
