/*
 * Checks the two dates of a period, writes them as one text and hands it to the fiscal driver's
 * folder as a command.
 */
#include "lagerko/proc/sales/period.h"

#include "lagerko/proc/fiscal.h"

namespace lagerko {

QString periodText(const QDate &od, const QDate &doDatuma)
{
    // 1 to 31 March 2010 gives "010310-310310".
    const QString format = QStringLiteral("ddMMyy");
    return od.toString(format) + u'-' + doDatuma.toString(format);
}

bool period(Session &s, const QDate &od, const QDate &doDatuma)
{
    const QString title = QStringLiteral("Upozorenje");
    if (!od.isValid() || !doDatuma.isValid()) {
        s.ui().message(title, QStringLiteral("Unesite oba datuma perioda"));
        return false;
    }
    // Equal dates pass, for a period of one day.
    if (od > doDatuma) {
        s.ui().message(title, QStringLiteral("Pocetni datum perioda ne moze biti posle krajnjeg"));
        return false;
    }
    try {
        writeFiscalCommand(s, localFiscalFolder(s), 100, periodText(od, doDatuma));
    } catch (const core::AppError &e) {
        s.ui().message(title, QStringLiteral("Komanda nije predata fiskalnom stampacu.\n%1").arg(e.message()));
        return false;
    }
    // True means that the command was written, not that the report was printed.
    return true;
}

}  // namespace lagerko
