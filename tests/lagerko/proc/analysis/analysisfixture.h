/*
 * Supplies analysis tests with rows for the article, group, partner and invoice-line tables, all
 * written through the base fixture's insert. Figures are given as text and bound as strings, while
 * dates stay QDate. The helpers don't check one another's rows, so a test can write a line whose
 * article or partner was never added.
 */
#pragma once

#include "../documentfixture.h"

// The trade container of the engine under test with goods-invoice lines
// written as the invoices write them.
class AnalysisFixture : public DocumentFixture {
protected:
    // The first three fields have no default and must be given. {"A", day, "5"} becomes 5 at price
    // 1, rabat 0, for K1, with razduz D in magacin 01.
    struct Line {
        const char *sifrob;
        QDate datum;
        const char *kolicina;
        const char *pcena = "1";
        const char *rabat = "0";
        const char *kupdob = "K1";
        const char *razduz = "D";
        const char *magacin = "01";
    };

    void line(const Line &l)
    {
        // Every line gets the same brdok, so lines can't be told apart by document number.
        insert("fakstav", {{"brdok", QStringLiteral("000001")}, {"magacin", QString::fromLatin1(l.magacin)},
                           {"sifrob", QString::fromLatin1(l.sifrob)}, {"datum", l.datum},
                           {"kupdob", QString::fromLatin1(l.kupdob)}, {"kolicina", QString::fromLatin1(l.kolicina)},
                           {"pcena", QString::fromLatin1(l.pcena)}, {"rabat", QString::fromLatin1(l.rabat)},
                           {"razduz", QString::fromLatin1(l.razduz)}});
    }
    void article(const char *sifrob, const char *naziv, const char *grupa = "", const char *proizvod = "",
                 const char *jm = "KOM")
    {
        insert("roba", {{"sifrob", QString::fromLatin1(sifrob)}, {"naziv", QString::fromLatin1(naziv)},
                        {"grupa", QString::fromLatin1(grupa)}, {"proizvod", QString::fromLatin1(proizvod)},
                        {"jm", QString::fromLatin1(jm)}});
    }
    void group(const char *grupa, const char *naziv)
    {
        insert("grupa", {{"grupa", QString::fromLatin1(grupa)}, {"naziv", QString::fromLatin1(naziv)}});
    }
    void partner(const char *kupdob, const char *naziv)
    {
        insert("kupdob", {{"kupdob", QString::fromLatin1(kupdob)}, {"naziv", QString::fromLatin1(naziv)}});
    }
    // Parsed from text, so an expected 0.1 isn't first rounded to a binary double.
    static core::Decimal n(const char *text) { return core::Decimal::fromString(QString::fromLatin1(text)); }
};
