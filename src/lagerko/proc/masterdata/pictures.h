#pragma once

#include "lagerko/proc/masterdata/tablerows.h"
#include "lagerko/proc/session.h"

#include <functional>
#include <optional>

namespace lagerko {

// The file name of an article's picture: the code without its trailing
// blanks followed by `suffix` ("x.jpg", ".jpg", "-01.jpg"). Empty when the
// code could not name a file of the folder: empty, or holding a separator,
// "..", a drive colon or a character no file name may hold.
QString slikaFileName(const QString &sifrob, const QString &suffix);

// The small picture (code and "x.jpg"), looked for in the working folder and
// then along the search path; empty when there is none.
QString malaSlika(const Settings &settings, const QString &sifrob);
// What the register and "Slika" show: the small picture or, without one, the
// logo "dravokest.jpg", found the same way; empty when even the logo is missing.
QString slikaIliLogo(const Settings &settings, const QString &sifrob);
// The full picture (code and ".jpg") in the folder slike, and the numbered
// ones (code, "-01.jpg", "-02.jpg" ...) in slikeo; empty when the file is missing.
QString velikaSlika(const Settings &settings, const QString &sifrob);
QString numerisanaSlika(const Settings &settings, const QString &sifrob, int broj);

// "Lista robe bez slike": marks every article "D" or "N" in slika by its
// small picture, in one transaction, and returns the codes of the articles
// without one in the order of the tag `tag` of roba, the field sifrob. Empty
// when the marks could not be written. `tested` hears each code as its
// picture is looked for.
std::optional<TableRows> nemaslike(Session &s, const QString &tag = QStringLiteral("sifrob"),
                                   const std::function<void(const QString &sifrob)> &tested = {});

}  // namespace lagerko
