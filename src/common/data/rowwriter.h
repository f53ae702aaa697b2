#pragma once

#include "common/data/database.h"

#include <QStringList>

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace data {

// Rows added to one table through a statement prepared once, inside the
// caller's transaction: on SQLite each row is bound and stepped through the
// engine's own interface (binding through the SQL driver costs more than the
// insert itself); elsewhere the rows go a few dozen to a statement. Values
// are stored as exec() binds them, and a row the engine refuses is refused
// as exec() refuses it (DbError). finish() writes the rows still held; rows
// added after the last finish() are not written.
class RowWriter {
public:
    RowWriter(const Database &db, const QString &table, const QStringList &columns);
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    // One row: a value for each column, in their order.
    void add(const QVariantList &row);
    void finish();

private:
    bool stepNatively(const QVariantList &row);

    const Database &db_;
    int width_;
    sqlite3_stmt *native_ = nullptr;
    QSqlQuery one_;   // a single row, through the driver
    QSqlQuery many_;  // kRows rows, through the driver
    QVariantList held_;
    std::vector<std::string> texts_;  // each column's text as bound, kept until the row is stepped
};

}  // namespace data
