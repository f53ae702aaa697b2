#include "common/data/rowwriter.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace data {
namespace {

// Rows to a statement through the driver: past about fifty its cost per
// value grows.
constexpr int kRows = 48;

sqlite3 *sqliteHandle(const Database &db)
{
    const QVariant h = db.handle().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(h.constData());
    return nullptr;
}

}  // namespace

RowWriter::RowWriter(const Database &db, const QString &table, const QStringList &columns)
    : db_(db), width_(int(columns.size()))
{
    QStringList quotedColumns;
    for (const QString &c : columns)
        quotedColumns << quoted(c);
    const QString row = QLatin1Char('(') + QStringList(width_, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(quoted(table), quotedColumns.join(QStringLiteral(", ")));
    one_ = db_.prepare(insert.arg(row));  // also what a refused row is told through
    if (sqlite3 *handle = db.driver() == Driver::Sqlite ? sqliteHandle(db) : nullptr) {
        const QString sql = insert.arg(row);
        if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(char16_t)), &native_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(native_);
            native_ = nullptr;
        }
    }
    if (!native_) {
        many_ = db_.prepare(insert.arg(QStringList(kRows, row).join(QStringLiteral(", "))));
        held_.reserve(width_ * kRows);
    }
}

RowWriter::~RowWriter()
{
    sqlite3_finalize(native_);
}

void RowWriter::add(const QVariantList &row)
{
    if (row.size() != width_)
        throw core::AppError(QStringLiteral("Red od %1 vrednosti za %2 kolona").arg(row.size()).arg(width_));
    if (native_) {
        if (!stepNatively(row))
            db_.run(one_, row);  // refused as exec() refuses it, or written after all
        return;
    }
    held_ << row;
    if (held_.size() == width_ * kRows) {
        db_.run(many_, held_);
        held_.clear();
    }
}

void RowWriter::finish()
{
    for (qsizetype at = 0; at < held_.size(); at += width_)
        db_.run(one_, held_.mid(at, width_));
    held_.clear();
}

bool RowWriter::stepNatively(const QVariantList &row)
{
    // Bound as the driver binds them; a value of another type goes through it.
    QVariantList values;
    values.reserve(width_);
    for (const QVariant &v : row)
        values << storable(v);
    bool bound = true;
    for (int i = 0; i < width_ && bound; ++i) {
        const QVariant &v = values[i];
        const int at = i + 1;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(native_, at);
            break;
        case QMetaType::QString: {
            const QString &s = *static_cast<const QString *>(v.constData());
            rc = sqlite3_bind_text16(native_, at, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_STATIC);
            break;
        }
        case QMetaType::QDate:
            if (v.isNull() || v.toDate().isNull()) {
                rc = sqlite3_bind_null(native_, at);
            } else {
                values[i] = v.toDate().toString(Qt::ISODate);
                const QString &s = *static_cast<const QString *>(values[i].constData());
                rc = sqlite3_bind_text16(native_, at, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_STATIC);
            }
            break;
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = v.isNull() ? sqlite3_bind_null(native_, at) : sqlite3_bind_int(native_, at, v.toInt());
            break;
        case QMetaType::LongLong:
            rc = v.isNull() ? sqlite3_bind_null(native_, at) : sqlite3_bind_int64(native_, at, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = v.isNull() ? sqlite3_bind_null(native_, at) : sqlite3_bind_double(native_, at, v.toDouble());
            break;
        default:
            bound = false;
            break;
        }
        bound = bound && rc == SQLITE_OK;
    }
    const int rc = bound ? sqlite3_step(native_) : SQLITE_MISUSE;
    sqlite3_reset(native_);
    sqlite3_clear_bindings(native_);
    return rc == SQLITE_DONE;
}

}  // namespace data
