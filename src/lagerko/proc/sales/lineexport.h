#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// The name of a document's spreadsheet export (without its extension): the
// number trimmed, each character a safe file name may not hold (see
// exchange::isSafeFileName) written as "-" ("000123/2010" gives "000123-2010").
QString documentExportName(const QString &brdok);

// The name of a service line where one line is shown: the first text line
// of its text (of opis when it has none), at most 100 characters.
QString serviceLineName(const QString &stavka, const QString &opis);

// "Export u excel" of the goods invoice list: the lines of the invoice
// `magacin` + `brdok`, in stored order, as the sheet <name>.xlsx in the
// export folder (setting izvoz; made when missing), replacing a file of that
// name. Its columns are the fields of the line buffer pfakstav but the memo
// nazrob; each row holds the line's fields of the same names, with the
// article's name and unit from roba (an article that is missing is told
// per line and leaves them empty). The user is shown the file's name before
// it is written ("Exportujem"). Returns the file's path; empty when nothing
// was written, the user was told why.
QString exportGoodsInvoiceLines(Session &s, const QString &magacin, const QString &brdok);

// The same for the internal delivery note `brdok`: every line of the number
// (note numbers are program-wide).
QString exportInternalNoteLines(Session &s, const QString &brdok);

// The same for the offer `brdok` of warehouse `magacin` (ponstav), in the
// columns of the offer buffer pponstav.
QString exportOfferLines(Session &s, const QString &magacin, const QString &brdok);

// The same for the service invoice `magacin` + `brdok` from its own lines
// (fakostav): naziv the first text line of the line's text, jm its unit.
QString exportServiceInvoiceLines(Session &s, const QString &magacin, const QString &brdok);

}  // namespace lagerko
