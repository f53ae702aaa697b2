/*
 * Turns rows of values into INSERTs for one table. The constructor builds the statement text and
 * settles the path for the writer's lifetime: a statement prepared directly with SQLite when that
 * succeeds, otherwise a list of held values sent whenever it fills a many-row statement. A row the
 * direct path can't bind or step is run again through the one-row driver statement, which also
 * writes the remainder in finish(). On the held path a row may reach the database well after its
 * add(), so finish() must follow the last one.
 */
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
    // The type name is checked before the cast. constData() is the address of the stored pointer,
    // hence the extra dereference.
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
        // The length is in bytes, two for each UTF-16 unit. If preparing fails, native_ goes back
        // to null and the rows take the held path.
        if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(char16_t)), &native_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(native_);
            native_ = nullptr;
        }
    }
    if (native_)
        texts_.resize(size_t(width_));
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
    // A row of another length would shift the values of the rows held after it, and stepNatively()
    // indexes the row by width_.
    if (row.size() != width_)
        throw core::AppError(QStringLiteral("Red od %1 vrednosti za %2 kolona").arg(row.size()).arg(width_));
    if (native_) {
        if (!stepNatively(row))
            db_.run(one_, row);  // refused as exec() refuses it, or written after all
        return;
    }
    held_ << row;
    // With 5 columns this is reached at 240 values, exactly what the placeholders of many_ take.
    if (held_.size() == width_ * kRows) {
        db_.run(many_, held_);
        held_.clear();
    }
}

void RowWriter::finish()
{
    // After 100 rows on the held path two full statements have gone out and the last 4 rows are
    // written here one by one. On the native path held_ is empty and the loop does nothing.
    for (qsizetype at = 0; at < held_.size(); at += width_)
        db_.run(one_, held_.mid(at, width_));
    held_.clear();
}

namespace {

// A date as the driver binds it (its ISO text).
void isoDate(const QDate &d, std::string &out)
{
    // Years 1 to 9999 are written digit by digit, padded with zeros; other years don't fit the
    // fixed ten characters and go to Qt's formatting.
    const int y = d.year();
    if (y < 1 || y > 9999) {
        out = d.toString(Qt::ISODate).toStdString();
        return;
    }
    char text[11];
    const int m = d.month(), day = d.day();
    text[0] = char('0' + y / 1000);
    text[1] = char('0' + y / 100 % 10);
    text[2] = char('0' + y / 10 % 10);
    text[3] = char('0' + y % 10);
    text[4] = '-';
    text[5] = char('0' + m / 10);
    text[6] = char('0' + m % 10);
    text[7] = '-';
    text[8] = char('0' + day / 10);
    text[9] = char('0' + day % 10);
    out.assign(text, 10);
}

// A text as storable() gives it (no trailing blanks), in UTF-8.
void storedText(const QString &s, std::string &out)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    const QChar *c = s.constData();
    out.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        // ASCII is copied one character at a time; the first other character discards that work
        // and has Qt convert the whole trimmed text.
        if (c[i].unicode() >= 0x80) {
            const QByteArray utf8 = QStringView(s).first(n).toUtf8();
            out.assign(utf8.constData(), size_t(utf8.size()));
            return;
        }
        out[size_t(i)] = char(c[i].unicode());
    }
}

}  // namespace

bool RowWriter::stepNatively(const QVariantList &row)
{
    // Bound as the driver binds what storable() gives; a value of another
    // type goes through the driver.
    bool bound = true;
    for (int i = 0; i < width_ && bound; ++i) {
        const QVariant &v = row[i];
        const int at = i + 1;
        int rc = SQLITE_OK;
        std::string &text = texts_[size_t(i)];
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(native_, at);
            break;
        case QMetaType::QString:
            storedText(*static_cast<const QString *>(v.constData()), text);
            // SQLITE_STATIC tells SQLite not to copy the bytes, so this column's string must not
            // change before the step. An empty std::string still has a non-null data(), so an
            // empty text is bound as text, not as NULL.
            rc = sqlite3_bind_text(native_, at, text.data(), int(text.size()), SQLITE_STATIC);
            break;
        case QMetaType::QDate:
            if (v.isNull() || v.toDate().isNull()) {
                rc = sqlite3_bind_null(native_, at);
            } else {
                isoDate(v.toDate(), text);
                rc = sqlite3_bind_text(native_, at, text.data(), int(text.size()), SQLITE_STATIC);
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
    // A row is stepped only after all its columns were bound, so values left from an earlier row
    // are not written. The reset is needed after every step, failed ones too, before the statement
    // takes new bindings.
    const int rc = bound ? sqlite3_step(native_) : SQLITE_MISUSE;
    sqlite3_reset(native_);
    return rc == SQLITE_DONE;
}

}  // namespace data
