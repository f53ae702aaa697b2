/*
 * Loads the documents of a period in at most two queries: the headers with their partners, then
 * the lines of those whose amounts are not stored. Both use the condition and binds of the
 * PeriodSource, so the condition has to hold good in either, with h as the header table. Headers
 * are sorted in memory before the lines are read, because lines find their document by its place
 * in the sorted list. The last two functions supply pieces for such conditions.
 */
#include "lagerko/proc/documents/perioddocuments.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace lagerko {

using core::Decimal;

namespace {

// A header row of a period, its partner's name and VAT flag as naziv and pdv.
const data::FieldMap<PeriodDocument> kDocument{
    {QStringLiteral("datum"), &PeriodDocument::datum},     {QStringLiteral("magacin"), &PeriodDocument::magacin},
    {QStringLiteral("brdok"), &PeriodDocument::brdok},     {QStringLiteral("kupdob"), &PeriodDocument::kupdob},
    {QStringLiteral("naziv"), &PeriodDocument::naziv},     {QStringLiteral("pdv"), &PeriodDocument::pdv},
    {QStringLiteral("iznosi"), &PeriodDocument::stored},   {QStringLiteral("osnovica"), &PeriodDocument::osnovica},
    {QStringLiteral("porez"), &PeriodDocument::porez},     {QStringLiteral("pvred"), &PeriodDocument::pvred, 2},
    {QStringLiteral("nvred"), &PeriodDocument::nvred, 2},  {QStringLiteral("marza"), &PeriodDocument::marza, 2},
};

}  // namespace

QList<PeriodDocument> periodDocuments(const data::Database &db, const PeriodSource &src)
{
    const QString headers = data::quoted(src.headers);
    // The partner's first row by the tag kupdob, looked up through its index
    // (none for headers without partners, such as the levellings').
    const bool partners = db.schema().at(src.headers).field(QStringLiteral("kupdob")) != nullptr;
    // A subquery yields one value per header, so a partner code stored twice does not double the
    // document as a join would. An empty code matches nothing and gives NULL.
    const auto partner = [partners](const QString &field) {
        return partners ? QStringLiteral("(SELECT %1 FROM kupdob k WHERE k.kupdob = h.kupdob AND h.kupdob <> '' "
                                         "ORDER BY k.kupdob, k.id LIMIT 1)")
                              .arg(field)
                        : QStringLiteral("NULL");
    };
    // Put in the order of the tag datum (empty dates first) here: an ORDER BY
    // would draw SQLite's planner onto the date index of every warehouse.
    QString stored = src.storedAmounts ? QStringLiteral(", h.iznosi, h.osnovica, h.porez, h.pvred") : QString();
    // pvred belongs to both groups of columns, so it is left out here when the stored amounts have
    // already brought it.
    if (src.receiptTotals)
        stored += src.storedAmounts ? QStringLiteral(", h.nvred, h.marza") : QStringLiteral(", h.nvred, h.pvred, h.marza");
    for (const QString &t : src.texts)
        stored += QStringLiteral(", h.") + data::quoted(t);
    // The inserted subqueries hold no placeholders, so src.binds has to match the condition alone.
    QSqlQuery h = db.exec(QStringLiteral("SELECT h.id, h.datum, h.magacin, h.brdok, %1 AS kupdob, %2 AS naziv, %3 AS pdv%4 FROM %5 h WHERE %6")
                              .arg(partners ? QStringLiteral("h.kupdob") : QStringLiteral("NULL"), partner(QStringLiteral("k.naziv")),
                                   partner(QStringLiteral("k.pdv")), stored, headers, src.where),
                          src.binds);
    std::vector<int> textAt;
    if (!src.texts.isEmpty())
        textAt = data::columnIndexes(h, src.texts);
    struct Read {
        qint64 id;
        PeriodDocument doc;
    };
    std::vector<Read> read;
    bool linesWanted = false;
    const auto header = kDocument.reader(h);
    const int headerId = data::columnIndexes(h, {QStringLiteral("id")})[0];
    while (h.next()) {
        read.push_back({h.value(headerId).toLongLong(), header.read()});
        PeriodDocument &d = read.back().doc;
        for (int at : textAt)
            d.texts << data::fieldvalue::text(h.value(at)).trimmed();
        // Amounts not marked as stored are cleared so that no leftover figures pass for results.
        // Receipt totals are exempt: there pvred is asked for in its own right.
        if (!d.stored && !src.receiptTotals)
            d.osnovica = d.porez = d.pvred = Decimal();
        // A single header without stored amounts is enough to make the second query necessary.
        linesWanted = linesWanted || !d.stored;
    }
    // Documents without a date come first, then by date, and equal dates by id. Ids 7 and 4 of the
    // same day and an undated 9 come out as 9, 4, 7.
    std::sort(read.begin(), read.end(), [](const Read &a, const Read &b) {
        const QDate &x = a.doc.datum, &y = b.doc.datum;
        if (x != y)
            return !x.isValid() || (y.isValid() && x < y);
        return a.id < b.id;
    });
    QList<PeriodDocument> docs;
    docs.reserve(qsizetype(read.size()));
    QHash<qint64, qsizetype> place;  // header id -> its document
    for (Read &r : read) {
        // The size before the append is the index the document is about to get. The list must not
        // be reordered after this.
        place.insert(r.id, docs.size());
        docs.append(std::move(r.doc));
    }
    if (!linesWanted)
        return docs;

    const data::Table &lines = db.schema().at(src.lines);
    struct Amount {
        QString column;
        int scale;
    };
    // Each amount under its own name: a0 .. a4.
    QList<Amount> amounts;
    QStringList columns;
    // A field that is unnamed or not in the line table becomes the constant 0, so every source
    // yields the same five columns. Without a rabat field, for example, the fourth is "0 AS a3".
    for (const QString &field : {src.kolicina, src.ncena, src.pcena, src.rabat, src.stopa}) {
        const data::Field *f = field.isEmpty() ? nullptr : lines.field(field);
        amounts.append(f ? Amount{QStringLiteral("l.") + data::quoted(f->name), f->scale} : Amount{QStringLiteral("0"), 0});
        columns << amounts.back().column + QStringLiteral(" AS a%1").arg(amounts.size() - 1);
    }
    // Keeps lines away from documents that already carry their amounts; a source without stored
    // amounts reads the lines of every header.
    const QString unstored = src.storedAmounts ? QStringLiteral(" AND h.iznosi <> 1") : QString();
    // All six texts go in through one arg call, so a percent sign inside the condition is not
    // taken for a place marker. No line order is requested.
    QSqlQuery l = db.exec(QStringLiteral("SELECT h.id, %1 FROM %2 h JOIN %3 l ON l.magacin = h.magacin AND l.brdok = h.brdok%6 "
                                         "WHERE %4%5")
                              .arg(columns.join(QStringLiteral(", ")), headers, data::quoted(src.lines), src.where, unstored,
                                   src.lineJoin),
                          src.binds);
    // the columns found by name once, for every line
    const std::vector<int> at = data::columnIndexes(
        l, {QStringLiteral("id"), QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
            QStringLiteral("a4")});
    // Position 0 holds the header id, so amount i is found one place further on, and it is read at
    // the scale of its own field.
    const auto amount = [&](int i) { return data::fieldvalue::decimal(l.value(at[size_t(i) + 1]), amounts[i].scale); };
    while (l.next()) {
        // A line whose header the first query did not return, such as one written between the two
        // queries, is passed over.
        const auto it = place.constFind(l.value(at[0]).toLongLong());
        if (it != place.cend())
            docs[*it].lines.append({amount(0), amount(1), amount(2), amount(3), amount(4)});
    }
    return docs;
}

QString headerDate(const data::Database &db)
{
    return db.dialect().unindexed(QStringLiteral("h.datum"));
}

// The result starts with AND and is meant to follow another condition; an empty prefix adds
// neither text nor binds. Binds go to the end of the list, so calls have to follow the order of
// the placeholders in the SQL. The field goes in unquoted and has to be a plain column name of the
// headers.
QString beginsWith(const QString &field, const QString &prefix, QVariantList &binds)
{
    if (prefix.isEmpty())
        return {};
    // In the binary order of both engines the texts that begin with "01"
    // are those from "01" up to, not including, "02".
    QString after = prefix;
    const QChar last = after.back();
    // The highest 16-bit value has no successor: adding one would wrap to zero and put the upper
    // bound below the prefix. Such a prefix is compared by its leading characters.
    if (last.unicode() == 0xFFFF) {
        binds << prefix;
        return QStringLiteral(" AND SUBSTR(h.%1, 1, %2) = ?").arg(field).arg(prefix.size());
    }
    after.back() = QChar(char16_t(last.unicode() + 1));
    binds << prefix << after;
    return QStringLiteral(" AND h.%1 >= ? AND h.%1 < ?").arg(field);
}

}  // namespace lagerko
