#pragma once

#include "lagerko/proc/receipts/costingline.h"

#include <QVariantMap>

namespace lagerko {

// The header of a transfer (mszagkalk) while its entry form has it open.
// Its key is the source warehouse and the number, fixed when it is opened.
struct TransferHeader {
    QString magacin;   // "Magacin razduzenja:", the source
    QString brdok;
    QString magacinz;  // "Magacin zaduzenja:", the destination
    QDate datum, valuta, datrac;
    QString kupdob, nazdob;  // the partner, may be blank
    QString brdoki;          // "Po dokumentu:"
    Decimal euro;
    Decimal zavisni;         // "Ukupno zavisni troskovi:"
    QString ui = QStringLiteral("I");  // a stored "U" stays
    int zakljucan = 0;
    int knjizen = 0;
};

// One committed transfer line, at the decimals mskalkstav keeps.
struct TransferLine {
    int rb = 0;
    QString sifrob, naziv, jm;
    Decimal kolicina;  // 3
    Decimal ncena;     // 5, purchase price of one unit
    Decimal marza;     // 2
    Decimal pcena;     // 5, wholesale price of one unit
    QString tarifa;
    Decimal stopa;     // 2
    Decimal porez;     // 2: the VAT in one unit's ncena
};

// What the transfer's lines page holds when "VP cena:" is left.
struct TransferEntry {
    QString sifrob, naziv, jm;
    QString tarifa;
    Decimal stopa;
    Decimal kolicina, ncena, pcena;
};

// The committed line: the margin of the wholesale over the purchase price
// (100 without a purchase price), every value rounded to its field. None
// without an article code.
std::optional<TransferLine> transferLine(const TransferEntry &e);

// The header and a line by field name, as the entry's boxes hold them.
QVariantMap transferHeaderValues(const TransferHeader &h);
// What the entry's header boxes hold, back into the header: the destination,
// dates, partner, document and dependent costs (its key stays).
void takeTransferHeader(TransferHeader &h, QVariantMap values);
QVariantMap transferLineValues(const TransferLine &l);
TransferEntry transferEntry(const QVariantMap &values);

}  // namespace lagerko
