#include "lagerko/proc/sales/lineentry.h"

#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/stock.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

// A line's members by the fields of fakstav, ifakstav and revstav; the
// article's name and unit come from roba (rnaziv, rjm).
const data::FieldMap<InvoiceLine> kLine{
    {QStringLiteral("brdok"), &InvoiceLine::brdok},
    {QStringLiteral("magacin"), &InvoiceLine::magacin},
    {QStringLiteral("sifrob"), &InvoiceLine::sifrob},
    {QStringLiteral("rnaziv"), &InvoiceLine::naziv},
    {QStringLiteral("rjm"), &InvoiceLine::jm},
    {QStringLiteral("datum"), &InvoiceLine::datum},
    {QStringLiteral("kupdob"), &InvoiceLine::kupdob},
    {QStringLiteral("kolicina"), &InvoiceLine::kolicina, linescale::kolicina},
    {QStringLiteral("ncena"), &InvoiceLine::ncena, linescale::price},
    {QStringLiteral("npcena"), &InvoiceLine::npcena, linescale::price},
    {QStringLiteral("pcena"), &InvoiceLine::pcena, linescale::price},
    {QStringLiteral("rabat"), &InvoiceLine::rabat, linescale::percent},
    {QStringLiteral("marza"), &InvoiceLine::marza, linescale::percent},
    {QStringLiteral("tarifa"), &InvoiceLine::tarifa},
    {QStringLiteral("stopa"), &InvoiceLine::stopa, linescale::percent},
    {QStringLiteral("porez"), &InvoiceLine::porez, linescale::amount},
    {QStringLiteral("cenasapor"), &InvoiceLine::cenasapor, linescale::price},
    {QStringLiteral("pvrednost"), &InvoiceLine::pvrednost, linescale::price},
    {QStringLiteral("euro"), &InvoiceLine::euro, 2},
    {QStringLiteral("obrpor"), &InvoiceLine::obrpor},
    {QStringLiteral("razduz"), &InvoiceLine::razduz},
    {QStringLiteral("zavtros"), &InvoiceLine::zavtros, linescale::price},
};

}  // namespace

QList<InvoiceLine> readInvoiceLines(const data::Database &db, const QString &table, const QString &where,
                                    const QVariantList &binds, const QString &tag)
{
    return kLine.all(db.exec(QStringLiteral("SELECT l.*, (SELECT naziv FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rnaziv, "
                                            "(SELECT jm FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rjm "
                                            "FROM %1 l WHERE %2 ORDER BY %3")
                                 .arg(data::quoted(table), where, db.orderBy(table, tag)),
                             binds),
                     &InvoiceLine::rb);
}

void insertInvoiceLines(const data::Database &db, const QString &table, const QList<InvoiceLine> &lines,
                        const QDate &datum, const QString &kupdob, const QString &radnik, const QString &razduz)
{
    for (InvoiceLine l : lines) {
        l.datum = datum;
        l.kupdob = kupdob;
        l.razduz = razduz;
        QVariantMap row = kLine.bound(db, table, l);
        row.remove(QStringLiteral("zavtros"));  // the lines' own, not the entry's
        row.insert(QStringLiteral("radnik"), radnik);
        insertRow(db, table, row);
    }
}

Decimal stockOnHand(const data::Database &db, const QString &magacin, const QString &sifra)
{
    const std::optional<StockRow> r = stockRow(db, magacin.trimmed(), sifra.trimmed());
    return r ? r->ukol.rounded(linescale::kolicina) - r->ikol.rounded(linescale::kolicina) : Decimal();
}

LineEntry::LineEntry(Session &s, const QString &lineTable, EditClaim claim, QString brdok, bool checksStock)
    : s_(&s), claim_(std::move(claim)), stock_(s, lineTable, std::move(brdok)), checksStock_(checksStock)
{
}

void LineEntry::setBrdok(const QString &brdok)
{
    stock_.setBrdok(brdok);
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
    bool shortage = false;
    std::function<bool(UnitOfWork &)> check;
    if (checksStock_ && issued)
        check = [&](UnitOfWork &uow) {
            const QVariantList key{issued->magacin.trimmed(), issued->sifrob.trimmed()};
            if (!rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = ? AND sifra = ?"), key))
                return false;
            const bool same = earlier && earlier->sifrob.trimmed() == issued->sifrob.trimmed()
                              && earlier->magacin.trimmed() == issued->magacin.trimmed();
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
    const bool givenBack = stock_.undo();
    claim_.release();
    return givenBack;
}

QList<StockKey> stockKeys(const QList<InvoiceLine> &lines)
{
    QList<StockKey> keys;
    for (const InvoiceLine &l : lines)
        keys.append({l.magacin, l.sifrob});
    return keys;
}

}  // namespace lagerko
