#pragma once

#include "lagerko/forms/masterdata/slika1.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// "Slika" of an article: its small picture (code and "x.jpg", in the working
// folder or along the search path) stretched to the window, or the logo when
// the article has none. The file is found only by the built picture name, so
// a code never names a file outside those folders. Modal; Esc closes it.
//
//   Slikapk(s.settings, row.value(u"sifrob"_s).toString(), this).exec();
class Slikapk : public Slika1 {
    Q_OBJECT
public:
    Slikapk(const Settings &settings, const QString &sifrob, QWidget *parent = nullptr);
};

}  // namespace lagerko
