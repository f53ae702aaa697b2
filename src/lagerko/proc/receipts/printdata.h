#pragma once

#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/printdata.h"
#include "lagerko/proc/receipts/costingline.h"
#include "lagerko/proc/session.h"

#include <QList>
#include <QSqlQuery>
#include <QVariantMap>

namespace lagerko {

// The purchase and sale value and the margin a receipt-side document's save
// stored in its header (nvred, pvred, marza); a header never saved holds none.
struct StoredTotals {
    Decimal nvred, pvred, marza;
};
StoredTotals storedTotals(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok);
// The same from a header row read whole.
StoredTotals storedTotals(const QSqlQuery &header);

// A partner as the prints name its fields (the values under "kom").
QVariantMap partnerPrintValues(const Partner &p);

// What the prints of receipt-side documents hold (costings, transfers, VRD,
// LOM): the public variables, the document and its partner, its lines, the
// totals its save stored (nabvre, provre, ruc; none without lines), and the
// VAT by class over the lines (classVat; pdvp8 and pdvp18 only for a partner
// who pays VAT).
template <class Line>
PrintData receiptDocumentPrint(Session &s, const QList<Line> &lines, const QString &brdok, const QString &magacin,
                               const Partner &partner, Decimal zavisni, const StoredTotals &totals)
{
    const auto dec = [](Decimal d) { return QVariant::fromValue(d); };
    PrintData p;
    QVariantMap &values = p.values;
    QList<QVariantMap> &rows = p.rows;
    values = s.m.values();
    values.insert(QStringLiteral("brdok"), brdok);
    values.insert(QStringLiteral("magacin"), magacin);
    values.insert(QStringLiteral("kuppdv"), partner.pdv);
    values.insert(QStringLiteral("zavisni"), dec(zavisni));
    values.insert(QStringLiteral("kom"), partnerPrintValues(partner));
    const bool payerOfVat = partner.pdv == u"D";
    for (const Line &l : lines)
        rows << QVariantMap{{QStringLiteral("rb"), l.rb},
                            {QStringLiteral("sifrob"), l.sifrob},
                            {QStringLiteral("naziv"), l.naziv},
                            {QStringLiteral("nazrob"), l.naziv},
                            {QStringLiteral("jm"), l.jm},
                            {QStringLiteral("kolicina"), dec(l.kolicina)},
                            {QStringLiteral("ncena"), dec(l.ncena)},
                            {QStringLiteral("marza"), dec(l.marza)},
                            {QStringLiteral("pcena"), dec(l.pcena)},
                            {QStringLiteral("tarifa"), l.tarifa},
                            {QStringLiteral("stopa"), dec(l.stopa)},
                            {QStringLiteral("porez"), dec(l.porez)},
                            {QStringLiteral("nabvred"), dec((l.kolicina * l.ncena).rounded(2))},
                            {QStringLiteral("provred"), dec((l.kolicina * l.pcena).rounded(2))}};
    const ClassVat vat = classVat(lines);
    const StoredTotals shown = lines.isEmpty() ? StoredTotals{} : totals;
    values.insert(QStringLiteral("koef"), QStringLiteral("1"));
    values.insert(QStringLiteral("nabvre"), dec(shown.nvred));
    values.insert(QStringLiteral("provre"), dec(shown.pvred));
    values.insert(QStringLiteral("ruc"), dec(shown.marza));
    values.insert(QStringLiteral("pdvp8"), dec(payerOfVat ? vat.purchase8 : Decimal()));
    values.insert(QStringLiteral("pdvp18"), dec(payerOfVat ? vat.purchase18 : Decimal()));
    values.insert(QStringLiteral("pdvo8"), dec(vat.sale8));
    values.insert(QStringLiteral("pdvo18"), dec(vat.sale18));
    return p;
}

// The costing and transfer prints fill PrintData's values with the public
// variables, the print's own totals, the header under "zag" and the partner
// under "kom".

// The print of a costing of any kind (layout kalkul): its lines numbered 1,
// 2, ... in stored order with the article's name and unit; the header's
// class sums (mroba, mrobap5, mrobap8, mrobap18, mzavisni, zavisni); the
// purchase value nabvre, the sale value provre and the margin ruc as the
// save stored them in the header (nvred, pvred, marza); the VAT
// of the lower class (8 and 10 %) and the higher class (18 and 20 %), on
// the purchase (pdvp8, pdvp18; only for a supplier who pays VAT) and on the
// sale (pdvo8, pdvo18), each summed from line amounts rounded to the cent.
// Every amount is rounded half away from zero. Empty rows and values when
// the costing is not there.
PrintData kalkulPrint(Session &s, const QString &magacin, const QString &brdok);

// The print of a transfer (layout medjusklad): as the costing print, with
// the names of the source and destination warehouses (nazmag, nazmagz) and
// the partner's VAT flag for the purchase VAT.
PrintData medjuskladPrint(Session &s, const QString &magacin, const QString &brdok);

}  // namespace lagerko
