#include "lagerko/proc/sales/lineentry.h"

#include "lagerko/proc/sales/documentrows.h"

#include <QSqlQuery>

namespace lagerko {

QList<InvoiceLine> readInvoiceLines(const data::Database &db, const QString &table, const QString &where,
                                    const QVariantList &binds, const QString &tag)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT l.*, (SELECT naziv FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rnaziv, "
                                         "(SELECT jm FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rjm "
                                         "FROM %1 l WHERE %2 ORDER BY %3")
                              .arg(data::quoted(table), where, db.orderBy(table, tag)),
                          binds);
    QList<InvoiceLine> lines;
    const RowReader r(q);
    while (q.next()) {
        InvoiceLine l;
        l.rb = int(lines.size()) + 1;
        l.brdok = r.text("brdok");
        l.magacin = r.text("magacin");
        l.sifrob = r.text("sifrob");
        l.naziv = r.text("rnaziv");
        l.jm = r.text("rjm");
        l.datum = r.date("datum");
        l.kupdob = r.text("kupdob");
        l.kolicina = r.dec("kolicina", linescale::kolicina);
        l.ncena = r.dec("ncena", linescale::price);
        l.npcena = r.dec("npcena", linescale::price);
        l.pcena = r.dec("pcena", linescale::price);
        l.rabat = r.dec("rabat", linescale::percent);
        l.marza = r.dec("marza", linescale::percent);
        l.tarifa = r.text("tarifa");
        l.stopa = r.dec("stopa", linescale::percent);
        l.porez = r.dec("porez", linescale::amount);
        l.cenasapor = r.dec("cenasapor", linescale::price);
        l.pvrednost = r.dec("pvrednost", linescale::price);
        l.euro = r.dec("euro", 2);
        l.obrpor = r.text("obrpor");
        l.razduz = r.text("razduz");
        l.zavtros = r.dec("zavtros", linescale::price);
        lines << l;
    }
    return lines;
}

void insertInvoiceLines(const data::Database &db, const QString &table, const QList<InvoiceLine> &lines,
                        const QDate &datum, const QString &kupdob, const QString &radnik, const QString &razduz)
{
    for (const InvoiceLine &l : lines)
        insertRow(db, table,
                  {{QStringLiteral("brdok"), l.brdok},
                   {QStringLiteral("sifrob"), l.sifrob},
                   {QStringLiteral("magacin"), l.magacin},
                   {QStringLiteral("datum"), dateValue(datum)},
                   {QStringLiteral("kupdob"), kupdob},
                   {QStringLiteral("kolicina"), decValue(l.kolicina, linescale::kolicina)},
                   {QStringLiteral("ncena"), decValue(l.ncena, linescale::price)},
                   {QStringLiteral("npcena"), decValue(l.npcena, linescale::price)},
                   {QStringLiteral("pcena"), decValue(l.pcena, linescale::price)},
                   {QStringLiteral("rabat"), decValue(l.rabat, linescale::percent)},
                   {QStringLiteral("marza"), decValue(l.marza, linescale::percent)},
                   {QStringLiteral("tarifa"), l.tarifa},
                   {QStringLiteral("stopa"), decValue(l.stopa, linescale::percent)},
                   {QStringLiteral("porez"), decValue(l.porez, linescale::amount)},
                   {QStringLiteral("cenasapor"), decValue(l.cenasapor, linescale::price)},
                   {QStringLiteral("pvrednost"), decValue(l.pvrednost, linescale::price)},
                   {QStringLiteral("euro"), decValue(l.euro, 2)},
                   {QStringLiteral("obrpor"), l.obrpor},
                   {QStringLiteral("radnik"), radnik},
                   {QStringLiteral("razduz"), razduz}});
}

Decimal stockOnHand(const data::Database &db, const QString &magacin, const QString &sifra)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ukol, ikol FROM zalihe WHERE magacin = ? AND sifra = ? ORDER BY ")
                              + db.orderBy(u"zalihe", u"zalihe"),
                          {magacin.trimmed(), sifra.trimmed()});
    if (!q.next())
        return Decimal();
    return Decimal::fromVariant(q.value(0)).rounded(linescale::kolicina)
           - Decimal::fromVariant(q.value(1)).rounded(linescale::kolicina);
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
