#pragma once

#include "zuzaro/proc/core/session.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zuzaro {

// What a print hands its layout: the rows of the print record and the
// values by name (the public variables, the company's among them, and over
// them the order's header, so a layout shows it above its lines).
struct OrderPrint {
    QString layout;
    QList<QVariantMap> rows;
    QVariantMap values;
};

// The print record STAMPA, one row a printed line of a document. Row i
// holds the order's header, then the i-th line of each list the print takes
// where the list has one: the lists stand side by side, and there are as
// many rows as the longest list has lines (no limit). Line fields of a row
// without a line of their list stay empty.
struct StampaLists {
    bool allServices = false;  // else only the printed ones (printedService)
    bool workers = false;      // the worker lines too
    bool vehicle = false;      // motor and the vehicle fields from the vehicle register
    int serviceWidth = 80;     // characters of a service description
    bool atLeastOneRow = false;
};

// The publics with the order's header over them.
QVariantMap printValues(const Publics &m, const QVariantMap &header);

// A service line that the numbered documents and the fiscal hand-over
// print: one whose description does not begin with "2" or "3".
bool printedService(const QString &opis);

// STAMPA emptied and filled for order `broj` from the stored order: the
// header of nalozi, material lines (pcena the line's price times the
// order's rate, rounded to 2 decimals), services and workers, each list in
// stored order. The header as every row holds it (empty when the order is
// not there); the rows are read back with stampaRows().
QVariantMap fillStampa(Session &s, const QString &broj, const StampaLists &lists);

// The rows of STAMPA in stored order, each field by name: texts without
// trailing blanks, numbers as core::Decimal, dates as QDate.
QList<QVariantMap> stampaRows(const Session &s);
// The same as a layout takes them: with imamat, imausl and imarad (the row
// holds a material, service or worker line) and iznos (kolicina x pcena of
// the material line, rounded to 2 decimals).
QList<QVariantMap> printRows(const Session &s);

// The three order prints, which give no number.
enum class OrderPrintKind {
    Vrednost,  // "Stampa naloga vrednost", RNALOGoMP
    Trevan,    // "Stampa TREVAN naloga", RNALOGo
    Cene,      // "Stampa naloga cene", RNALOGoMPc: services cut to 30 characters
};
QString orderPrintLayout(OrderPrintKind kind);

// An order print: stampan "D" stored on the order, STAMPA with material,
// every service and the workers (at least one row), m.mopisprim the
// complaints joined by ", ", m.stopa (20 with VAT, else 0) for the two value
// prints, m.motor and the vehicle fields of every row from the vehicle
// register, the partner (okom) and then the vehicle (ovoz) into the
// publics. A partner or vehicle that is not found is told and the print goes
// on with empty values. Nothing when the order is not there.
std::optional<OrderPrint> orderPrint(Session &s, const QString &broj, OrderPrintKind kind);

}  // namespace zuzaro
