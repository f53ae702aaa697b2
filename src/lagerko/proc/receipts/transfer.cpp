#include "lagerko/proc/receipts/transfer.h"

namespace lagerko {

std::optional<TransferLine> transferLine(const TransferEntry &e)
{
    if (e.sifrob.trimmed().isEmpty())
        return std::nullopt;
    TransferLine l;
    l.sifrob = e.sifrob.trimmed();
    l.naziv = e.naziv.trimmed();
    l.jm = e.jm.trimmed();
    l.kolicina = e.kolicina.rounded(3);
    l.ncena = e.ncena.rounded(5);
    LinePrices p;
    p.ncena = e.ncena;
    p.pcena = e.pcena;
    l.marza = committedMargin(p).rounded(2);
    l.pcena = e.pcena.rounded(5);
    l.tarifa = e.tarifa.trimmed();
    l.stopa = e.stopa.rounded(2);
    l.porez = vatContained(e.ncena, e.stopa).rounded(2);
    return l;
}

}  // namespace lagerko
