#pragma once

#include "../documentfixture.h"
#include "../workstation.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/documents/entrystock.h"
#include "common/trade/invoicelines.h"

#include <ostream>

// Failure messages show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A workstation with the trade container, the finance database and its
// scratch tables, and the articles, stock and partners the invoice tests use.
class InvoiceFixture : public DocumentFixture {
protected:
    static constexpr const char *kFolder = "/robno/radna1";

    InvoiceFixture() { s.settings.glavni = QString::fromLatin1(kFolder); }

    static core::Decimal dec(const char *text) { return core::Decimal::fromString(QString::fromLatin1(text)); }

    void article(const char *sifrob, const char *naziv, const char *tarifa = "20")
    {
        insert("roba", {{"sifrob", txt(sifrob)}, {"naziv", txt(naziv)}, {"jm", txt("KOM")}, {"tarifa", txt(tarifa)}});
    }
    void stock(const char *magacin, const char *sifra, const char *ukol, const char *nabcen = "80", const char *procen = "100")
    {
        insert("zalihe", {{"magacin", txt(magacin)}, {"sifra", txt(sifra)}, {"ukol", txt(ukol)}, {"nabcen", txt(nabcen)},
                          {"procen", txt(procen)}});
    }
    void partner(const char *kupdob, const char *naziv)
    {
        insert("kupdob", {{"kupdob", txt(kupdob)}, {"naziv", txt(naziv)}});
    }
    // "ikol/ivrednost" of a stock row.
    QString issued(const char *magacin, const char *sifra)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT ikol, ivrednost FROM zalihe WHERE magacin = ? AND sifra = ?"),
                                {txt(magacin), txt(sifra)});
        if (!q.next())
            return QStringLiteral("none");
        return core::Decimal::fromVariant(q.value(0)).toString(3) + u'/' + core::Decimal::fromVariant(q.value(1)).toString(2);
    }
    static lagerko::LineInput line(const char *sifrob, const char *kolicina, const char *pcena, const char *rabat = "0",
                                   const char *stopa = "20", const char *ncena = "80")
    {
        lagerko::LineInput in;
        in.sifrob = QString::fromLatin1(sifrob);
        in.kolicina = dec(kolicina);
        in.ncena = dec(ncena);
        in.npcena = dec(pcena);
        in.pcena = dec(pcena);
        in.rabat = dec(rabat);
        in.stopa = dec(stopa);
        in.tarifa = QStringLiteral("20");
        return in;
    }
    int rows(const char *table, const QString &where = QStringLiteral("1 = 1"), const QVariantList &binds = {})
    {
        return intValue(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(table), where), binds);
    }
    // The workstation of this fixture starting again after it was killed.
    void restart()
    {
        Workstation again(tdb, QString::fromLatin1(kFolder));
        lagerko::releaseStaleClaims(again.s);
        ASSERT_TRUE(lagerko::recoverPendingIssues(again.s));
    }
};
