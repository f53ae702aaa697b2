/*
 * Turns a document's stored lines into a spreadsheet. The four public functions choose the table,
 * the key and the way a line gets its name and unit, and exportLines does the rest: it takes the
 * columns from a scratch buffer's schema, fills them from the stored rows and hands the sheet to
 * izvezi. Goods lines get name and unit through the article lookup, which works through the
 * session's public variables, while service lines take them from their own row.
 */
#include "lagerko/proc/sales/lineexport.h"

#include "common/core/apperror.h"
#include "common/core/texts.h"
#include "common/exchange/filenames.h"
#include "lagerko/proc/izvoz.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"

#include <QDir>

#include <functional>
#include <optional>

namespace lagerko {
namespace {

// Numbers keep the field's scale for the sheet; a type other than number or date is written as
// text.
exchange::SheetColumn sheetColumn(const data::Field &f)
{
    switch (f.type) {
    case data::FieldType::Numeric: return {f.name, exchange::SheetColumn::Type::Number, f.scale};
    case data::FieldType::Date: return {f.name, exchange::SheetColumn::Type::Date, 0};
    default: return {f.name, exchange::SheetColumn::Type::Text, 0};
    }
}

}  // namespace

QString documentExportName(const QString &brdok)
{
    QString name = brdok.trimmed();
    for (QChar &c : name)
        if (!exchange::isSafeFileNameCharacter(c))
            c = u'-';
    return name;
}

namespace {

// The lines of `table` of the document `brdok` (of warehouse `magacin`, or
// of every warehouse when it is empty) in the order of `tag`, as the sheet
// of the fields of the scratch table `bufferTable`; `nameAndUnit` gives a
// line's naziv and jm.
QString exportLines(Session &s, const QString &table, const std::optional<QString> &magacin, const QString &brdok,
                    const std::function<std::pair<QString, QString>(const QSqlQuery &)> &nameAndUnit,
                    const QString &bufferTable = QStringLiteral("pfakstav"), const QString &tag = QStringLiteral("magbrdok"))
{
    const QString name = documentExportName(brdok);
    // A blank number gives no file name, so the export ends here with an empty path.
    if (name.isEmpty())
        return {};
    const data::Database &db = s.db();
    // Static, so the scratch schema is loaded on the first export and reused by later ones.
    static const data::Schema scratch = data::Schema::load(QStringLiteral("scratch"));
    const data::Table &buffer = scratch.at(bufferTable);
    const data::Table &lines = db.schema().at(table);
    QList<exchange::SheetColumn> columns;
    // The buffer's schema, not the stored table's, decides which columns the sheet has and their
    // order.
    for (const data::Field &f : buffer.fields)
        if (f.type != data::FieldType::Memo)
            columns << sheetColumn(f);

    QList<QVariantList> rows;
    // Without a warehouse the lines are found by number alone and ordered by the tag brdok; the
    // parameter tag then has no effect.
    QSqlQuery q = magacin ? db.exec(QStringLiteral("SELECT * FROM ") + table
                                        + QStringLiteral(" WHERE magacin = ? AND brdok = ? ORDER BY ") + db.orderBy(table, tag),
                                    {magacin->trimmed(), brdok.trimmed()})
                          : db.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE brdok = ? ORDER BY ")
                                        + db.orderBy(table, u"brdok"),
                                    {brdok.trimmed()});
    while (q.next()) {
        // Called once for each row, before its cells are built, so a lookup that reports a missing
        // article does so once per line.
        const auto [naziv, jm] = nameAndUnit(q);
        QVariantList row;
        for (const exchange::SheetColumn &c : columns) {
            if (c.name == u"naziv" || c.name == u"jm") {
                row << (c.name == u"naziv" ? naziv : jm);
            } else if (!lines.field(c.name)) {
                // A buffer field the stored table lacks still gets an empty cell; skipping it
                // would shift the later values into the wrong columns.
                row << QVariant();
            } else if (c.type == exchange::SheetColumn::Type::Number) {
                // Passed on as a Decimal, without a detour through a binary floating-point number.
                row << QVariant::fromValue(Decimal::fromVariant(q.value(c.name)));
            } else if (c.type == exchange::SheetColumn::Type::Date) {
                const QVariant v = q.value(c.name);
                row << (v.isNull() ? QVariant() : QVariant(v.toDate()));
            } else {
                // Blanks at the end are cut, those at the start stay.
                row << core::trimmedRight(q.value(c.name).toString());
            }
        }
        rows << row;
    }

    const QString shown =
        QDir::toNativeSeparators(QDir(exportFolder(s.settings)).filePath(name + QStringLiteral(".xlsx")));
    // Shown after the rows are read and before the file is written, so a failure message from
    // izvezi comes after it.
    s.ui().information(QStringLiteral("Exportujem"), shown);
    try {
        return izvezi(s.settings, name, columns, rows);
    } catch (const core::AppError &e) {
        s.ui().message(QStringLiteral("Upozorenje"), e.message());
        return {};
    }
}

}  // namespace

QString serviceLineName(const QString &stavka, const QString &opis)
{
    const QString text = stavka.trimmed().isEmpty() ? opis : stavka;
    // The first trim drops leading blank lines, which would otherwise give an empty name:
    // "\nServis\nDelovi" becomes "Servis". The second removes blanks left at the end of the first
    // line, before the cut to 100 characters.
    return text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().left(100);
}

namespace {

// naziv and jm of a goods line from roba through orob, which tells the user
// of an article that is missing.
std::function<std::pair<QString, QString>(const QSqlQuery &)> articleNameAndUnit(Session &s)
{
    // The session is captured by reference, so the function must not outlive it.
    return [&s](const QSqlQuery &q) {
        if (!orob(s, data::fieldvalue::text(q.value(QStringLiteral("sifrob")))))
            return std::pair<QString, QString>();
        // orob leaves the article in s.m, and the next lookup may overwrite it, so both texts are
        // copied out at once.
        return std::pair(core::trimmedRight(s.m.nazrob), core::trimmedRight(s.m.jm));
    };
}

}  // namespace

QString exportGoodsInvoiceLines(Session &s, const QString &magacin, const QString &brdok)
{
    return exportLines(s, QStringLiteral("fakstav"), magacin, brdok, articleNameAndUnit(s));
}

QString exportInternalNoteLines(Session &s, const QString &brdok)
{
    return exportLines(s, QStringLiteral("ifakstav"), std::nullopt, brdok, articleNameAndUnit(s));
}

QString exportOfferLines(Session &s, const QString &magacin, const QString &brdok)
{
    // Offers differ from the other exports in both the buffer that gives the columns and the tag
    // that orders the lines.
    return exportLines(s, QStringLiteral("ponstav"), magacin, brdok, articleNameAndUnit(s), QStringLiteral("pponstav"),
                       QStringLiteral("brdok"));
}

QString exportServiceInvoiceLines(Session &s, const QString &magacin, const QString &brdok)
{
    // Both values come from the line itself, so this export looks up no article and leaves
    // s.m.nazrob and s.m.jm alone.
    return exportLines(s, QStringLiteral("fakostav"), magacin, brdok, [](const QSqlQuery &q) {
        const auto text = [&q](const char *field) { return data::fieldvalue::text(q.value(QString::fromLatin1(field))); };
        return std::pair(serviceLineName(text("stavka"), text("opis")), text("jm"));
    });
}

}  // namespace lagerko
