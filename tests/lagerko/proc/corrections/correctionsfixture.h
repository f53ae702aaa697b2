#pragma once

#include "../receipts/receiptsfixture.h"
#include "lagerko/proc/corrections/receiptcorrection.h"

// The receipt-side fixture with the program-wide counters on the first
// counter row (vrd 000041, lom 000007).
class CorrectionsFixture : public ReceiptsFixture {
protected:
    CorrectionsFixture()
    {
        insert("brojac", {{"magacin", txt("00")}, {"vrd", txt("000041")}, {"lom", txt("000007")}});
        db().exec(QStringLiteral("DELETE FROM brojac WHERE magacin <> '00'"));
    }

    // A line as leaving "VP cena:" writes it, at the rate of tariff `stopa`.
    static lagerko::CostingLine line(const char *sifrob, const char *kolicina, const char *ncena, const char *pcena = "0",
                                     const char *stopa = "20")
    {
        lagerko::CorrectionLineEntry e;
        e.sifrob = QString::fromLatin1(sifrob);
        e.kolicina = dec(kolicina);
        e.ncena = dec(ncena);
        e.pcena = dec(pcena);
        e.tarifa = QString::fromLatin1(stopa);
        e.stopa = dec(stopa);
        return *lagerko::correctionLine({}, e);
    }
};
