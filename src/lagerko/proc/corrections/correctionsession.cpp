/*
 * Plugs a VRD or LOM document into the generic buffered entry session: the kind picks the tables,
 * and a set of callbacks tells the session how to open, load, save, show and total the document.
 * Values from the boxes arrive as maps by field name, become a typed entry, and correctionLine
 * builds the costing line from that entry and the header.
 */
#include "lagerko/proc/corrections/correctionsession.h"

#include "lagerko/proc/masterdata/tariffs.h"

namespace lagerko {
namespace {

const data::FieldMap<CorrectionLineEntry> kLineBoxes{
    {QStringLiteral("sifrob"), &CorrectionLineEntry::sifrob},     {QStringLiteral("naziv"), &CorrectionLineEntry::naziv},
    {QStringLiteral("jm"), &CorrectionLineEntry::jm},             {QStringLiteral("tarifa"), &CorrectionLineEntry::tarifa},
    {QStringLiteral("stopa"), &CorrectionLineEntry::stopa},       {QStringLiteral("kolicina"), &CorrectionLineEntry::kolicina},
    {QStringLiteral("dobcen"), &CorrectionLineEntry::dobcen},     {QStringLiteral("ncena"), &CorrectionLineEntry::ncena},
    {QStringLiteral("pcena"), &CorrectionLineEntry::pcena},       {QStringLiteral("zavtros"), &CorrectionLineEntry::zavtros},
};

}  // namespace

QVariantMap correctionHeaderValues(const CorrectionHeader &h)
{
    return correctionHeaderFields().values(h);
}

void takeCorrectionHeader(CorrectionHeader &h, QVariantMap values)
{
    // The number is dropped before the assignment, so a form that sends its brdok box back cannot
    // renumber the document.
    values.remove(QStringLiteral("brdok"));
    correctionHeaderFields().assign(h, values);
}

QVariantMap correctionLineValues(const CostingLine &l)
{
    QVariantMap v = costingLineValues(l);
    v.insert(QStringLiteral("nabvre"), QVariant::fromValue(l.ceneur * l.kolicina));
    return v;
}

CorrectionLineEntry correctionLineEntry(const QVariantMap &values)
{
    CorrectionLineEntry e;
    kLineBoxes.assign(e, values);
    return e;
}

std::unique_ptr<CorrectionSession> correctionSession(Session &s, CorrectionKind kind, const QString &magacin,
                                                     const QString &brdok, data::LineBuffer<CostingLine>::ToRow toRow)
{
    const CorrectionTables &t = correctionTables(kind);
    // The callbacks capture the kind by value because the session goes on calling them after this
    // function has returned. The loader ignores the warehouse it is handed.
    BufferedProcedures<Correction> p{
        .tabela = t.headers,
        .programWide = true,
        .openNew = [kind](Session &s, const QString &m) { return openNewCorrection(s, kind, m); },
        .load = [kind](Session &s, const QString &, const QString &b) { return loadCorrection(s, kind, b); },
        .save = saveCorrection,
        .notFound = data::Outcome::refused(t.name + QStringLiteral(" %1 nije nadjen"), QStringLiteral("Poruka!!!!")),
        // a VRD or LOM is never locked
        .lockedText = [] { return QString(); },
        .headerValues = correctionHeaderValues,
        .takeHeader = takeCorrectionHeader,
        .lineValues = correctionLineValues,
        .makeLine =
            [](Session &s, const CorrectionHeader &h, const QVariantMap &values, std::optional<CostingLine> &line) {
                CorrectionLineEntry e = correctionLineEntry(values);
                // The test is for the key and not for zero, so a typed 0 stays 0 and only an
                // absent box takes the header's zavisni.
                if (!values.contains(QStringLiteral("zavtros")))
                    e.zavtros = h.zavisni;
                // the rate of the tariff the line carries, whichever box was passed
                if (const std::optional<Tariff> t = findTariff(s.db(), e.tarifa).record())
                    e.stopa = t->zbir;
                // Built last, from zavtros and stopa as adjusted above; with no tariff found,
                // stopa stays as it was passed.
                line = correctionLine(h, e);
                return data::Outcome::done();
            },
        .totals = [](const QList<CostingLine> &lines) { return receiptTotalValues(lineTotals(lines)); },
    };
    return std::make_unique<CorrectionSession>(s, std::move(p), magacin, brdok, std::move(toRow));
}

}  // namespace lagerko
