/*
 * Prepares a test database for goods-receipt documents and gives tests short builders and readers
 * for them. The constructor inserts the base rows; the line builders turn text amounts into
 * document lines, and newCosting and newTransfer open a header through the program's own functions
 * and join it to those lines. Nothing built here is stored until the test saves it, so a test can
 * still change the header or lines first. The stock readers then return figures as text, which
 * makes whole rows or warehouses comparable in one expectation.
 */
#pragma once

#include "../documentfixture.h"
#include "lagerko/proc/receipts/costingsave.h"
#include "lagerko/proc/receipts/transfersave.h"
#include "common/print/layout.h"
#include "lagerko/proc/printdata.h"

#include <QRegularExpression>

#include <map>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A value of a print as text (a decimal at 2 places).
inline QString printValue(const lagerko::PrintData &p, const char *name)
{
    // A name the print doesn't hold gives an invalid variant and so an empty text, not a failure.
    const QVariant v = p.values.value(QString::fromLatin1(name));
    return v.metaType() == QMetaType::fromType<core::Decimal>() ? v.value<core::Decimal>().toString(2) : v.toString();
}

// The text of a rendered print, as a reader sees it.
inline QString renderedPrint(const char *layout, const lagerko::PrintData &p)
{
    QString html = print::Layout::load(QString::fromLatin1(layout)).render(p.rows, p.values);
    // Comments go before the tags, because the tag pattern stops at the first '>' and would leave
    // the rest of a comment that contains one.
    html.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
    // Style and title go with their content; stripping only their tags would leave that content in
    // the text.
    html.remove(QRegularExpression(QStringLiteral("<(style|title)>.*?</\\1>"), QRegularExpression::DotMatchesEverythingOption));
    // A space for each tag keeps neighbouring cells apart: "<td>12</td><td>3</td>" ends as "12 3",
    // not "123".
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    // Entities are decoded after the tags are gone, so an escaped "<" isn't taken for markup. The
    // ampersand comes last: "&amp;lt;" must end as "&lt;", not "<".
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

// Warehouses 01, 02 and 03 with their counters, a few articles, tariffs and
// partners: what the goods-receipt documents stand on.
class ReceiptsFixture : public DocumentFixture {
protected:
    ReceiptsFixture()
    {
        for (const char *m : {"01", "02", "03"}) {
            insert("magacin", {{"magacin", txt(m)}, {"naziv", QStringLiteral("Magacin %1").arg(QString::fromLatin1(m))}});
            insert("brojac", {{"magacin", txt(m)}, {"kalkulacij", txt("000041")}, {"medjusklad", txt("000041")}});
        }
        for (const char *a : {"A", "B", "C"})
            insert("roba", {{"sifrob", txt(a)}, {"naziv", QStringLiteral("Roba %1").arg(QString::fromLatin1(a))},
                            {"jm", txt("kom")}, {"tarifa", txt("20")}});
        insert("kupdob", {{"kupdob", txt("000007")}, {"naziv", txt("DOBAVLJAC DOO")}, {"pdv", txt("D")}});
        // The partner with pdv N: the specification test expects 0.00 VAT on its costing of 100 at
        // 20 %.
        insert("kupdob", {{"kupdob", txt("000008")}, {"naziv", txt("ZANATLIJA")}, {"pdv", txt("N")}});
    }

    static core::Decimal dec(const char *s) { return core::Decimal::fromString(QString::fromLatin1(s)); }

    // A stock row's figures: ukol uvrednost ikol ivrednost nabcen procen mpcena.
    QString stock(const char *magacin, const char *sifra)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT ukol, uvrednost, ikol, ivrednost, nabcen, procen, mpcena FROM zalihe "
                                               "WHERE magacin = ? AND sifra = ?"),
                                {txt(magacin), txt(sifra)});
        // Tells a missing row from one whose figures are all zero.
        if (!q.next())
            return QStringLiteral("none");
        // Decimal places in the order of the SELECT: a row reads like "11.000 883.66 5.500 441.83
        // 80.33333 100.00000 120.00". Tests cut the prices out by position, from the fifth figure
        // on.
        const int scales[] = {3, 2, 3, 2, 5, 5, 2};
        QStringList out;
        for (int i = 0; i < 7; ++i)
            out << core::Decimal::fromVariant(q.value(i)).toString(scales[i]);
        EXPECT_FALSE(q.next()) << "a doubled stock row";
        return out.join(u' ');
    }
    void stockRow(const char *magacin, const char *sifra, const char *ukol, const char *uvrednost)
    {
        insert("zalihe", {{"magacin", txt(magacin)}, {"sifra", txt(sifra)}, {"ukol", txt(ukol)}, {"uvrednost", txt(uvrednost)}});
    }
    // Every stock row: "warehouse/article" -> figures.
    std::map<QString, QString> allStock()
    {
        std::map<QString, QString> out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT magacin, sifra FROM zalihe"));
        while (q.next()) {
            // Named arrays keep the bytes alive while stock() uses their pointers.
            const QByteArray m = q.value(0).toString().toLatin1(), a = q.value(1).toString().toLatin1();
            out[QString::fromLatin1(m + '/' + a)] = stock(m.constData(), a.constData());
        }
        return out;
    }
    int count(const char *table, const char *magacin, const char *brdok)
    {
        // A table name can't be bound as a parameter, so it is put into the statement text.
        return intValue(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE magacin = ? AND brdok = ?").arg(QString::fromLatin1(table)),
                        {txt(magacin), txt(brdok)});
    }

    // A committed costing line: 'kolicina' at 'ncena' (after the rabat), 'pcena', 'mpcena'.
    static lagerko::CostingLine costingLine(const char *sifrob, const char *kolicina, const char *ncena, const char *pcena,
                                            const char *rabat = "0", const char *mpcena = "0", const char *stopa = "20")
    {
        lagerko::CostingLine l;
        l.sifrob = QString::fromLatin1(sifrob);
        l.kolicina = dec(kolicina);
        l.ncena = dec(ncena);
        l.pcena = dec(pcena);
        // The rabat is only recorded; ncena isn't reduced by it again.
        l.rabat = dec(rabat);
        l.mpcena = dec(mpcena);
        l.stopa = dec(stopa);
        l.tarifa = QStringLiteral("20");
        // Taken from the unit price, not from price times quantity, and only after ncena and stopa
        // are set.
        l.porez = lagerko::vatContained(l.ncena, l.stopa).rounded(2);
        return l;
    }
    // A new costing of the warehouse, opened as the entry opens it, with these lines.
    lagerko::Costing newCosting(lagerko::CostingKind kind, const char *magacin, QList<lagerko::CostingLine> lines)
    {
        std::optional<lagerko::CostingHeader> h = lagerko::openNewCosting(s, kind, QString::fromLatin1(magacin));
        // A function that returns a value can't use ASSERT, so a failed open is recorded and an
        // empty header stands in.
        EXPECT_TRUE(h);
        lagerko::Costing c{h.value_or(lagerko::CostingHeader{}), std::move(lines)};
        c.header.kupdob = QStringLiteral("000007");
        c.header.nazdob = QStringLiteral("DOBAVLJAC DOO");
        // A fixed date, one day before that of newTransfer; tests that depend on today overwrite
        // it.
        c.header.datum = QDate(2024, 3, 5);
        return c;
    }

    static lagerko::TransferLine transferLine(const char *sifrob, const char *kolicina, const char *ncena, const char *pcena)
    {
        lagerko::TransferEntry e;
        e.sifrob = QString::fromLatin1(sifrob);
        e.kolicina = dec(kolicina);
        e.ncena = dec(ncena);
        e.pcena = dec(pcena);
        e.tarifa = QStringLiteral("20");
        e.stopa = 20;
        // The result is dereferenced unchecked, so the figures must be ones that
        // lagerko::transferLine accepts.
        return *lagerko::transferLine(e);
    }
    lagerko::Transfer newTransfer(const char *from, const char *to, QList<lagerko::TransferLine> lines)
    {
        std::optional<lagerko::TransferHeader> h = lagerko::openNewTransfer(s, QString::fromLatin1(from));
        EXPECT_TRUE(h);
        lagerko::Transfer t{h.value_or(lagerko::TransferHeader{}), std::move(lines)};
        // The document is opened in the source warehouse; the destination is only a header field,
        // and may equal the source.
        t.header.magacinz = QString::fromLatin1(to);
        t.header.datum = QDate(2024, 3, 6);
        return t;
    }
};
