/*
 * Builds a warehouse's trade book for a period and its stock on a given day. The table kKinds
 * drives the book: for each entry appendKind reads the documents and makes one row of each, after
 * which bookRows sorts by date and numbers. stockOnDate takes the value from the balance of that
 * book and the quantities from quantitiesOn, which sums the document lines up to the day. Its
 * prices are those zalihe holds now, not those of the day. kepuRows and llistaRows turn the
 * results into field maps.
 */
#include "lagerko/proc/stock/tradebook.h"

#include "common/data/fieldmap.h"
#include "common/trade/valuation.h"
#include "lagerko/proc/documents/perioddocuments.h"
#include "lagerko/proc/stock/goodscard.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

using namespace trade;

namespace {

// NegativeDebit lowers the debit side instead of entering a credit: a sum of 500 becomes a
// zaduzenje of -500.
enum class Column { Debit, NegativeDebit, Credit };
enum class Amount { Price, PriceLessRabat, Difference };
enum class Text { Supplier, Customer, Number };

// One kind of the book: its tables, which headers it takes, its text and
// where its amount goes.
struct BookKind {
    const char16_t *headers, *lines;
    const char16_t *warehouse;  // the header field that must be the warehouse
    const char16_t *prefix;
    Text text;
    Column column;
    Amount amount;
    // It also marks the entry of kKinds that bookRows replaces with kManual.
    bool dated = false;  // a levelling's lines share its date
};

// The order matters, since rows of the same date stay in it. mszagkalk is listed twice because a
// transfer concerns two warehouses: one of 500 shows as -500 in the book of its magacin and as 500
// in that of its magacinz.
const BookKind kKinds[] = {
    {u"zagkalk", u"kalkstav", u"magacin", u"Kalk.", Text::Supplier, Column::Debit, Amount::Price},
    {u"zagvrd", u"vrdstav", u"magacin", u"VRD ", Text::Supplier, Column::Debit, Amount::Price},
    {u"zaglom", u"lomstav", u"magacin", u"LOM ", Text::Supplier, Column::Debit, Amount::Price},
    {u"vpzagniv", u"vpnivstav", u"magacin", u"Nivelacija ", Text::Number, Column::Debit, Amount::Difference, true},
    {u"mszagkalk", u"mskalkstav", u"magacin", u"Medjuskl.", Text::Supplier, Column::NegativeDebit, Amount::Price},
    {u"mszagkalk", u"mskalkstav", u"magacinz", u"Medjuskl.", Text::Supplier, Column::Debit, Amount::Price},
    {u"zagfak", u"fakstav", u"magacin", u"Faktura ", Text::Customer, Column::Credit, Amount::PriceLessRabat},
    {u"zagifak", u"ifakstav", u"magacin", u"Interna otp.", Text::Customer, Column::NegativeDebit, Amount::Price},
    {u"zagvrk", u"vrkstav", u"magacin", u"VRK ", Text::Customer, Column::Credit, Amount::PriceLessRabat},
    {u"zagkalo", u"kalostav", u"magacin", u"SOP.POTR. ", Text::Customer, Column::Credit, Amount::PriceLessRabat},
};

// The manual levellings in place of the automatic ones.
const BookKind kManual{u"zagniv", u"nivstav", u"magacin", u"Nivelacija ", Text::Number, Column::Debit, Amount::Difference};

QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

void appendKind(const data::Database &db, const BookKind &k, const QString &w, const QDate &od, const QDate &do_,
                QList<BookRow> &out)
{
    const QString datum = headerDate(db);
    PeriodSource src;
    src.headers = str(k.headers);
    src.lines = str(k.lines);
    // Only column names from the table and the date expression go into the text; the warehouse and
    // the two days are bound, in the order of the placeholders.
    src.where = QStringLiteral("h.%1 = ? AND %2 >= ? AND %2 <= ?").arg(str(k.warehouse), datum);
    src.binds = {w, od, do_};
    src.rabat = k.amount == Amount::PriceLessRabat ? QStringLiteral("rabat") : QString();
    // A levelling has marza read in the place of pcena, so the product below serves it unchanged:
    // 10 units with a marza of 2.5 give 25.
    src.pcena = k.amount == Amount::Difference ? QStringLiteral("marza") : QStringLiteral("pcena");
    src.stopa = QString();
    if (k.text == Text::Supplier)
        src.texts = {QStringLiteral("nazdob"), QStringLiteral("brdoki")};
    else if (k.text == Text::Customer)
        src.texts = {QStringLiteral("nazkom")};
    if (k.dated)
        src.lineJoin = QStringLiteral(" AND l.datum = h.datum");
    for (const PeriodDocument &d : periodDocuments(db, src)) {
        Decimal sum;
        for (const PeriodLine &l : d.lines) {
            // 3 units at 100 with a rabat of 10 give 270. Lines are added unrounded and the
            // document is rounded once.
            Decimal a = l.kolicina * l.pcena;
            if (k.amount == Amount::PriceLessRabat)
                a = a * (Decimal(1) - l.rabat / Decimal(100));
            sum += a;
        }
        sum = sum.rounded(2);
        BookRow r;
        r.datum = d.datum;
        // A supplier's text reads like "Kalk.125/Name.77", a customer's ends with the dot after
        // the name, and a levelling has its number alone. value() gives an empty text where one is
        // missing.
        QString opis = str(k.prefix) + d.brdok.trimmed();
        if (k.text == Text::Supplier)
            opis += u'/' + d.texts.value(0) + u'.' + d.texts.value(1);
        else if (k.text == Text::Customer)
            opis += u'/' + d.texts.value(0) + u'.';
        // The cut falls at the end, so a long supplier name can push out the supplier's document
        // number.
        r.opis = opis.left(60);
        switch (k.column) {
        case Column::Debit: r.zaduzenje = sum; break;
        case Column::NegativeDebit: r.zaduzenje = -sum; break;
        case Column::Credit: r.razduzenje = sum; break;
        }
        out.append(r);
    }
}

}  // namespace

QList<BookRow> bookRows(const data::Database &db, const QString &magacin, const QDate &od, const QDate &do_,
                        BookLevellings levellings)
{
    QList<BookRow> out;
    const QString w = magacin.trimmed();
    // Without a warehouse, or with dates invalid or reversed, the book is empty and nothing is
    // read.
    if (w.isEmpty() || !od.isValid() || !do_.isValid() || od > do_)
        return out;
    // The manual levelling takes the place of the automatic one in the sequence, so its rows keep
    // the same position within a day.
    for (const BookKind &k : kKinds)
        appendKind(db, levellings == BookLevellings::Manual && k.dated ? kManual : k, w, od, do_, out);
    // by date; one date keeps the order the kinds were read in
    std::stable_sort(out.begin(), out.end(), [](const BookRow &a, const BookRow &b) { return a.datum < b.datum; });
    // Numbers are given only now, because the sort has just settled the final order.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].rb = int(i + 1);
    return out;
}

BookTotals bookTotals(const QList<BookRow> &rows)
{
    BookTotals t;
    for (const BookRow &r : rows) {
        t.zaduzenje += r.zaduzenje;
        t.razduzenje += r.razduzenje;
        t.uplata += r.uplata;
    }
    return t;
}

QList<QVariantMap> kepuRows(const QList<BookRow> &rows)
{
    QList<QVariantMap> out;
    using data::fieldvalue::decimalValue;
    for (const BookRow &r : rows)
        out.append({{QStringLiteral("rb"), r.rb},
                    {QStringLiteral("datum"), r.datum},
                    {QStringLiteral("opis"), r.opis},
                    {QStringLiteral("zaduzenje"), decimalValue(r.zaduzenje)},
                    {QStringLiteral("razduzenje"), decimalValue(r.razduzenje)},
                    {QStringLiteral("datupl"), data::dateValue(r.datupl)},
                    {QStringLiteral("uplata"), decimalValue(r.uplata)}});
    return out;
}

QHash<QString, Decimal> quantitiesOn(const data::Database &db, const QString &magacin, const QDate &day)
{
    const QString w = magacin.trimmed();
    QStringList branches;
    QVariantList binds;
    // Each table adds one branch, with issues negated, so a receipt of 10 and an issue of 4 sum to
    // 6. Values must be bound in the order their placeholders appear in the joined text, so each
    // branch adds its own before the next begins.
    for (const trade::LineValuation &v : trade::lineValuations()) {
        QString branch = QStringLiteral("SELECT l.sifrob, %1l.kolicina AS q FROM %2 l WHERE l.%3 = ? AND l.datum <= ?")
                             .arg(v.side == trade::StockSide::Issue ? QStringLiteral("-") : QString(), v.table, v.warehouse);
        binds << w << day;
        // a loan's lines until the note that took it over is dated
        if (const QString held = trade::holdsStockOn(v.table, QStringLiteral("l"), QStringLiteral("?")); !held.isEmpty()) {
            // The condition was asked for with "?" as its day, and the day bound here fills that
            // placeholder. It must come after the warehouse and day of the same branch.
            branch += QStringLiteral(" AND ") + held;
            binds << day;
        }
        branches << branch;
    }
    // The issues of open entries are today's stock, as the recompute counts them.
    if (day >= QDate::currentDate()) {
        // For a day before today this branch is left out. Its columns need no names, because a
        // union takes them from its first branch.
        branches << QStringLiteral("SELECT n.sifra, -n.kolicina FROM neupisano n WHERE n.magacin = ?");
        binds << w;
    }
    // UNION ALL keeps equal lines: with a plain UNION two issues of 5 of one article would count
    // once.
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, SUM(q) FROM (%1) x GROUP BY sifrob").arg(branches.join(QStringLiteral(" UNION ALL "))),
                          binds);
    QHash<QString, Decimal> out;
    while (q.next())
        out.insert(data::fieldvalue::text(q.value(0)).trimmed(), data::fieldvalue::decimal(q.value(1), trade::stockscale::kolicina));
    return out;
}

StockOnDate stockOnDate(const data::Database &db, const QString &magacin, const QDate &od, const QDate &do_)
{
    StockOnDate out;
    const QString w = magacin.trimmed();
    // The book covers od to do_, while the quantities below count everything up to do_.
    out.book = bookRows(db, w, od, do_, BookLevellings::Manual);
    out.vrelag = bookTotals(out.book).saldo();
    // An invalid `od` empties the book but does not stop the rows, which depend on the warehouse
    // and do_ alone.
    if (w.isEmpty() || !do_.isValid())
        return out;
    const QHash<QString, Decimal> held = quantitiesOn(db, w, do_);
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifra, procen, nabcen, "
                                         "(SELECT r.naziv FROM roba r WHERE r.sifrob = zalihe.sifra ORDER BY r.id LIMIT 1), "
                                         "(SELECT r.jm FROM roba r WHERE r.sifrob = zalihe.sifra ORDER BY r.id LIMIT 1) "
                                         "FROM zalihe WHERE magacin = ? ORDER BY %1")
                              .arg(db.orderBy(u"zalihe", u"zalihe")),
                          {w});
    using namespace data::fieldvalue;
    while (q.next()) {
        StockListRow r;
        r.sifrob = text(q.value(0)).trimmed();
        r.kolicina = held.value(r.sifrob);
        // Skipped before numbering, so rb has no gaps. An article without lines up to the day
        // reads as 0 and is left out here too.
        if (r.kolicina <= Decimal())
            continue;
        r.rb = int(out.rows.size() + 1);
        r.magacin = w;
        r.pcen = decimal(q.value(1), 5);
        r.ncen = decimal(q.value(2), 5);
        r.naziv = text(q.value(3)).trimmed();
        r.jm = text(q.value(4)).trimmed();
        // Here dpcen is the value of the row, 4 units at 25.5 giving 102, not a converted price as
        // in lagerLista.
        r.dpcen = (r.kolicina * r.pcen).rounded(5);
        out.rows.append(r);
    }
    return out;
}

QList<QVariantMap> llistaRows(const QList<StockListRow> &rows)
{
    QList<QVariantMap> out;
    using data::fieldvalue::decimalValue;
    // Only the fields filled by stockOnDate are given; those lagerLista adds, such as kod or
    // stopa, are absent from these maps.
    for (const StockListRow &r : rows)
        out.append({{QStringLiteral("rb"), r.rb},
                    {QStringLiteral("magacin"), r.magacin},
                    {QStringLiteral("sifrob"), r.sifrob},
                    {QStringLiteral("naziv"), r.naziv},
                    {QStringLiteral("jm"), r.jm},
                    {QStringLiteral("kolicina"), decimalValue(r.kolicina)},
                    {QStringLiteral("pcen"), decimalValue(r.pcen)},
                    {QStringLiteral("ncen"), decimalValue(r.ncen)},
                    {QStringLiteral("dpcen"), decimalValue(r.dpcen)}});
    return out;
}

}  // namespace lagerko
