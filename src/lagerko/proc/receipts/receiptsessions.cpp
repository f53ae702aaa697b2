/*
 * Builds entry sessions for costings and transfers by filling a table of functions,
 * BufferedProcedures, and handing it to a BufferedSession together with the document's key and its
 * toRow. The session reaches opening, loading, saving, field values and totals through that table.
 * The costing table depends on the entry kind, which also decides how the supplier's price is
 * shown and read back; the transfer table is the same for every transfer. Both get their totals
 * from lineTotals over the lines they are given, so the two are added up alike.
 */
#include "lagerko/proc/receipts/receiptsessions.h"

namespace lagerko {

std::unique_ptr<CostingSession> costingSession(Session &s, CostingKind kind, const QString &magacin, const QString &brdok,
                                               data::Outcome notFound, data::LineBuffer<CostingLine>::ToRow toRow)
{
    // `kind` is captured by value because the session calls these functions after costingSession
    // has returned.
    BufferedProcedures<Costing> p{
        .tabela = QStringLiteral("zagkalk"),
        .openNew = [kind](Session &s, const QString &m) { return openNewCosting(s, kind, m); },
        .load = [kind](Session &s, const QString &m, const QString &b) { return loadCosting(s, kind, m, b); },
        .save = [](Session &s, const Costing &c) { return saveCosting(s, c); },
        .notFound = std::move(notFound),
        .lockedText = costingLockedText,
        .headerValues = costingHeaderValues,
        .takeHeader = takeCostingHeader,
        // the older entry's "Cena od dobavljaca:" holds the amount of the whole line
        .lineValues =
            [kind](const CostingLine &l) {
                QVariantMap v = costingLineValues(l);
                // 10 pieces at a unit price of 25 are shown as 250; makeLine divides by the
                // quantity again, so the two must change together.
                if (kind == CostingKind::Older) {
                    LinePrices p;
                    p.kolicina = l.kolicina;
                    p.dobcen = l.dobcen;
                    v.insert(QStringLiteral("dobcen"), QVariant::fromValue(supplierAmount(p)));
                }
                return v;
            },
        .makeLine =
            [kind](Session &, const CostingHeader &h, const QVariantMap &values, std::optional<CostingLine> &line) {
                CostingLineEntry e = costingLineEntry(values);
                // A typed amount of 250 for a quantity of 10 becomes 25; with a zero quantity
                // nothing is divided and the amount stays as typed.
                if (kind == CostingKind::Older && !e.prices.kolicina.isZero())
                    e.prices.dobcen = e.prices.dobcen / e.prices.kolicina;  // the unit price
                line = costingLine(h, e);
                return data::Outcome::done();
            },
        .totals = [](const QList<CostingLine> &lines) { return receiptTotalValues(lineTotals(lines)); },
    };
    return std::make_unique<CostingSession>(s, std::move(p), magacin, brdok, std::move(toRow));
}

std::unique_ptr<TransferSession> transferSession(Session &s, const QString &magacin, const QString &brdok,
                                                 data::LineBuffer<TransferLine>::ToRow toRow)
{
    BufferedProcedures<Transfer> p{
        .tabela = QStringLiteral("mszagkalk"),
        .openNew = openNewTransfer,
        .load = loadTransfer,
        .save = saveTransfer,
        .notFound = data::Outcome::refused(QStringLiteral("Medjuskladisnica %1 nije nadjena"), QStringLiteral("Poruka!!!!")),
        .lockedText = transferLockedText,
        .headerValues = transferHeaderValues,
        .takeHeader = takeTransferHeader,
        .lineValues = transferLineValues,
        .makeLine = [](Session &, const TransferHeader &, const QVariantMap &values, std::optional<TransferLine> &line) {
            // An entry without an article code leaves `line` empty while the outcome is still
            // done.
            line = transferLine(transferEntry(values));
            return data::Outcome::done();
        },
        .totals = [](const QList<TransferLine> &lines) { return receiptTotalValues(lineTotals(lines)); },
    };
    return std::make_unique<TransferSession>(s, std::move(p), magacin, brdok, std::move(toRow));
}

}  // namespace lagerko
