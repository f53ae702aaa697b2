/*
 * Keeps an entry's line buffer and the warehouse stock in step. A line is first built from the
 * user's input, then its stock moves are posted through EntryStock, and the buffer changes only
 * after the post has succeeded, so a refused post leaves the lines as they were. Closing undoes
 * the unsaved moves and then gives up the edit claim.
 */
#include "lagerko/proc/sales/lineentry.h"

#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/stock.h"

#include <QSqlQuery>

namespace lagerko {
Decimal stockOnHand(const data::Database &db, const QString &magacin, const QString &sifra)
{
    const std::optional<StockRow> r = stockRow(db, magacin.trimmed(), sifra.trimmed());
    // Both totals are rounded to the quantity scale before the subtraction, so the difference has
    // no finer digits than that scale.
    return r ? r->ukol.rounded(linescale::kolicina) - r->ikol.rounded(linescale::kolicina) : Decimal();
}

LineEntry::LineEntry(Session &s, const QString &lineTable, EditClaim claim, QString brdok, bool checksStock)
    : s_(&s), claim_(std::move(claim)), stock_(s, lineTable, std::move(brdok)), checksStock_(checksStock)
{
}

void LineEntry::setBrdok(const QString &brdok)
{
    stock_.setBrdok(brdok);
    // Lines already in the buffer carry the old number and must follow the stock entry to the new
    // one.
    for (InvoiceLine &l : lines_)
        l.brdok = brdok;
}

void LineEntry::replaceClaim(EditClaim claim)
{
    claim_.release();
    claim_ = std::move(claim);
}

std::optional<InvoiceLine> LineEntry::makeLine(const LineInput &in) const
{
    std::optional<InvoiceLine> line = goodsLine(in, chargesVat());
    if (line)
        fillDocumentFields(*line);
    return line;
}

bool LineEntry::post(const QList<EntryStock::Move> &moves, const InvoiceLine *issued, const InvoiceLine *earlier)
{
    if (!movesStock_)
        return true;
    // Set by the check while stock_.post runs; it tells a shortage from other refusals, so that
    // only a shortage brings up the shortage text.
    bool shortage = false;
    std::function<bool(UnitOfWork &)> check;
    if (checksStock_ && issued)
        check = [&](UnitOfWork &uow) {
            const QVariantList key{issued->magacin.trimmed(), issued->sifrob.trimmed()};
            // The stock row is locked before it is read, in the unit that posts the moves; without
            // the lock the line is refused.
            if (!rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = ? AND sifra = ?"), key))
                return false;
            const bool same = earlier && earlier->sifrob.trimmed() == issued->sifrob.trimmed()
                              && earlier->magacin.trimmed() == issued->magacin.trimmed();
            // The earlier quantity counts only for the same article and warehouse, because the
            // same post gives it back: 3 on hand and 5 issued by the old line are weighed
            // together.
            const Decimal available = availableForLine(stockOnHand(uow.db(), issued->magacin, issued->sifrob),
                                                       same ? earlier->kolicina : Decimal());
            shortage = !enoughStock(issued->kolicina, available);
            return !shortage;
        };
    const bool posted = stock_.post(moves, check);
    if (shortage)
        s_->ui().message(QStringLiteral("Poruka"), shortageText());
    return posted;
}

bool LineEntry::addLine(const LineInput &in)
{
    std::optional<InvoiceLine> line = makeLine(in);
    if (!line)
        return false;
    line->obrpor = vatSwitch();
    line->razduz = QStringLiteral("D");
    if (!post({{line->magacin, line->sifrob, line->kolicina, line->ncena, line->pcena}}, &*line, nullptr))
        return false;
    // The number is given after the post. The last line holds the highest one, since deleteLine
    // renumbers the rest.
    line->rb = lines_.isEmpty() ? 1 : lines_.last().rb + 1;
    lines_.append(*line);
    return true;
}

bool LineEntry::changeLine(int row, const LineInput &in)
{
    if (row < 0 || row >= lines_.size())
        return false;
    const InvoiceLine old = lines_.at(row);
    std::optional<InvoiceLine> line = makeLine(in);
    if (!line)
        return false;
    line->rb = old.rb;
    line->obrpor = old.obrpor;
    line->razduz = old.razduz;
    line->zavtros = old.zavtros;
    line->kod = old.kod;
    // The return uses the old warehouse and prices, even if the new line has others. Changing 5 to
    // 8 posts -5 and +8 together.
    if (!post({{old.magacin, old.sifrob, -old.kolicina, old.ncena, old.pcena},
               {line->magacin, line->sifrob, line->kolicina, line->ncena, line->pcena}},
              &*line, &old))
        return false;
    lines_[row] = *line;
    return true;
}

bool LineEntry::deleteLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return false;
    const InvoiceLine &old = lines_.at(row);
    if (!post({{old.magacin, old.sifrob, -old.kolicina, old.ncena, old.pcena}}, nullptr, nullptr))
        return false;
    lines_.removeAt(row);
    renumber(lines_);
    return true;
}

bool LineEntry::close()
{
    // The stock goes back while the document is still claimed; the claim ends even when the return
    // is refused.
    const bool givenBack = stock_.undo();
    claim_.release();
    return givenBack;
}

}  // namespace lagerko
