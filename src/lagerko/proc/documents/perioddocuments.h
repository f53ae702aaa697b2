#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QList>

namespace lagerko {

// One line of a document as the period specifications sum it, each amount at
// its field's scale.
struct PeriodLine {
    core::Decimal kolicina, ncena, pcena, rabat, stopa;
};

// A document of a period: its header, its partner's name and VAT flag
// (empty when the code is blank or not in kupdob), and its lines (those of
// its warehouse and number).
struct PeriodDocument {
    QDate datum;
    QString magacin, brdok, kupdob;
    QString naziv, pdv;
    QList<PeriodLine> lines;  // none read for a header with stored amounts
    // The amounts the header's save stored (PeriodSource::storedAmounts and
    // its iznosi set).
    bool stored = false;
    core::Decimal osnovica, porez, pvred;
    // The totals a costing's or transfer's save stored (nvred, pvred, marza;
    // PeriodSource::receiptTotals).
    core::Decimal nvred, marza;
    // The header's text fields of PeriodSource::texts, in their order.
    QStringList texts{};
};

// What a specification reads: the header and line tables, its condition on
// the header (aliased h; never made of text a user typed) with its values,
// and the line field that gives each amount of a PeriodLine (empty: 0).
struct PeriodSource {
    QString headers, lines;
    QString where;
    QVariantList binds{};
    QString ncena{}, pcena = QStringLiteral("pcena"), rabat = QStringLiteral("rabat");
    QString kolicina = QStringLiteral("kolicina"), stopa = QStringLiteral("stopa");
    // The headers hold the amounts their save computed (osnovica, porez,
    // pvred, where iznosi is set): read those, and the lines only of the
    // older headers that do not.
    bool storedAmounts = false;
    // The headers hold the purchase and sale value and the margin their save
    // stored (nvred, pvred, marza): read them; the lines are still read.
    bool receiptTotals = false;
    // Header text fields read besides (without trailing blanks).
    QStringList texts{};
    // A further condition joining a line to its header (lines aliased l).
    QString lineJoin{};
};

// The headers the condition admits in the order of their tag datum, with
// their partners and lines, in two statements whatever their number: the
// headers with their partners, and the lines joined to those headers.
QList<PeriodDocument> periodDocuments(const data::Database &db, const PeriodSource &source);

// The header's date as a condition names it. A specification reads the
// headers of one warehouse through its index, and a period of every
// warehouse holds many more headers than that, so the planner is kept off
// the date index.
QString headerDate(const data::Database &db);

// The condition of a text field that begins with `prefix` (h.field), as a
// range an index serves; nothing for an empty prefix. Its values go to `binds`.
QString beginsWith(const QString &field, const QString &prefix, QVariantList &binds);

}  // namespace lagerko
