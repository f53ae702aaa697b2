#pragma once

#include "common/trade/stock.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

// Stock of an article in a warehouse (table zalihe).

using trade::StockRow;
using trade::stockRow;
using trade::stockRows;
using trade::zizlaz;
using trade::zizlazb;

// Reads the stock row of `sifra` in the warehouse m.magacin without a lock:
// m.ncena, m.pcena, m.mpcenadin, m.mpcenaeur and m.kolicina (received minus
// issued); m.mpcenadin is the row's retail price mpcena where mpcenadin is 0.
// A missing row gives zeros. Returns m.kolicina.
Decimal robica(Session &s, const QString &sifra);

// trade::zizlaz and zizlazb, each in a unit of its own that is written at
// once. False when the user gave up or the write was refused.
bool zizlaz(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena);
bool zizlazb(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena);

}  // namespace lagerko
