#pragma once

#include "lagerko/proc/publics.h"

#include <QList>
#include <QVariantMap>

namespace lagerko {

// What a print hands its layout: the rows (the document's lines) and the
// print's own values by name.
//
//   const PrintData p = goodsInvoicePrint(db, magacin, brdok);
//   print::preview(goodsPrintLayout(GoodsPrint::Racun), p.rows, p.over(s.m), this);
struct PrintData {
    QList<QVariantMap> rows;
    QVariantMap values;
    // The values the layout renders with: the public variables (the
    // company's among them), then the print's own over them.
    QVariantMap over(const Publics &m) const;
};

}  // namespace lagerko
