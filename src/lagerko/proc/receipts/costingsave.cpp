#include "lagerko/proc/receipts/costingsave.h"

#include "lagerko/proc/azuriraj.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/numbering.h"
#include "lagerko/proc/valuation.h"
#include "lagerko/proc/masterdata/exchangerates.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("zagkalk");

QString uvozOf(CostingKind kind)
{
    switch (kind) {
    case CostingKind::Domestic: return QStringLiteral("N");
    case CostingKind::Import: return QStringLiteral("D");
    case CostingKind::Older: break;
    }
    return {};
}

// The value a costing line took into stock, and takes back.
Decimal receivedValue(Decimal kolicina, Decimal ncena)
{
    return stockValue(u"kalkstav", kolicina, ncena.rounded(5), 0);
}

std::optional<QString> appendHeader(UnitOfWork &uow, CostingKind kind, const QString &magacin)
{
    const std::optional<QString> number = nextNumber(uow, Counter::kalkulacij, magacin);
    if (!number)
        return std::nullopt;
    const bool appended = uow.retrying([&] {
        uow.db().exec(QStringLiteral("INSERT INTO zagkalk (brdok, magacin, uvoz) VALUES (?, ?, ?)"),
                      {*number, magacin, uvozOf(kind)});
    });
    return appended ? number : std::nullopt;
}

// The stock the costing's stored lines posted, taken back, and the lines removed.
void takeBackLines(data::Database &db, const QVariantList &key, StockPosting &stock)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT magacin, sifrob, kolicina, ncena FROM kalkstav WHERE magacin = ? AND brdok = ?"),
                          key);
    while (q.next()) {
        const Decimal kolicina = decimalAt(q, "kolicina", 3);
        stock.receive(q.value(0).toString(), q.value(1).toString(), -kolicina, -receivedValue(kolicina, decimalAt(q, "ncena", 5)));
    }
    db.exec(QStringLiteral("DELETE FROM kalkstav WHERE magacin = ? AND brdok = ?"), key);
}

void writeHeader(data::Database &db, qint64 id, const CostingHeader &h, const CostingTotals &t)
{
    QStringList set{QStringLiteral("datum"),     QStringLiteral("valuta"), QStringLiteral("kupdob"), QStringLiteral("nazdob"),
                    QStringLiteral("brdoki"),    QStringLiteral("datrac"), QStringLiteral("dobavljac"),
                    QStringLiteral("zavisni"),   QStringLiteral("nvred"),  QStringLiteral("pvred"),  QStringLiteral("marza"),
                    QStringLiteral("rabat"),     QStringLiteral("porez"),  QStringLiteral("euro"),   QStringLiteral("dolar"),
                    QStringLiteral("carinski")};
    QVariantList binds{dateValue(h.datum), dateValue(h.valuta), h.kupdob.trimmed().left(6), h.nazdob.trimmed().left(30),
                       h.brdoki.trimmed().left(15), dateValue(h.datrac), h.dobavljac.toVariant(2), h.zavisni.toVariant(2),
                       t.snvre.toVariant(2), t.spvre.toVariant(2), t.smar.toVariant(2), t.srab.toVariant(2),
                       t.ukupor.toVariant(2), h.euro.toVariant(4), h.dolar.toVariant(4), h.carinski.toVariant(4)};
    // The older entry has no class boxes: it leaves the stored ones alone.
    if (h.kind != CostingKind::Older)
        for (int i = 0; i < kClassBoxes; ++i) {
            set << classField(static_cast<ClassBox>(i));
            binds << h.iznosi[i].toVariant(2);
        }
    for (QString &field : set)
        field += QStringLiteral(" = ?");
    binds << id;
    db.exec(QStringLiteral("UPDATE zagkalk SET %1 WHERE id = ?").arg(set.join(QStringLiteral(", "))), binds);
}

void insertLines(data::Database &db, const Costing &c, StockPosting &stock)
{
    const CostingHeader &h = c.header;
    const bool domestic = h.kind == CostingKind::Domestic;
    const QString insert = QStringLiteral(
        "INSERT INTO kalkstav (brdok, magacin, sifrob, datum, kupdob, kolicina, dobcen, rabat, zavtros, ncena, marza, "
        "pcena, mpcena, tarifa, stopa, porez, euro, dolar, ceneur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const CostingLine &l : c.lines) {
        const QString sifrob = l.sifrob.trimmed();
        const Decimal mpcena = domestic ? l.mpcena.rounded(2) : Decimal();
        db.exec(insert, {h.brdok.trimmed(), h.magacin.trimmed(), sifrob, dateValue(h.datum), h.kupdob.trimmed().left(6),
                         l.kolicina.toVariant(3), l.dobcen.toVariant(2), l.rabat.toVariant(2), l.zavtros.toVariant(2),
                         l.ncena.toVariant(5), l.marza.toVariant(2), l.pcena.toVariant(5), mpcena.toVariant(2),
                         l.tarifa.trimmed(), l.stopa.toVariant(2), l.porez.toVariant(2), l.euro.toVariant(4),
                         l.dolar.toVariant(4), l.ceneur.toVariant(5)});
        stock.receive(h.magacin, sifrob, l.kolicina.rounded(3), receivedValue(l.kolicina, l.ncena));
        stock.setNewRowRates(h.magacin, sifrob, l.euro.rounded(4), l.dolar.rounded(4), h.carinski.rounded(4));
    }
}

// The save inside a unit that the caller writes.
WriteResult saveInto(UnitOfWork &uow, const Costing &c)
{
    const CostingHeader &h = c.header;
    return writeDocument(uow, kHeaders, h.magacin, h.brdok, StockPosting::MissingRow::Make,
                         [&](qint64 id, StockPosting &stock) {
                             data::Database &db = uow.db();
                             writeHeader(db, id, h, lineTotals(c.lines));
                             takeBackLines(db, {h.magacin.trimmed(), h.brdok.trimmed()}, stock);
                             insertLines(db, c, stock);
                         });
}

}  // namespace

QString costingLockedText()
{
    return QStringLiteral("Kalkulacija je u medjuvremenu zakljucana, izmene nisu upisane!");
}

std::optional<CostingHeader> openNewCosting(Session &s, CostingKind kind, const QString &magacin)
{
    const QString mag = magacin.trimmed();
    if (!proveriMagacin(s, mag))
        return std::nullopt;
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            number = appendHeader(uow, kind, mag);
            return number.has_value();
        }))
        return std::nullopt;
    CostingHeader h;
    h.kind = kind;
    h.magacin = mag;
    h.brdok = *number;
    h.uvoz = uvozOf(kind);
    h.datum = h.valuta = h.datrac = QDate::currentDate();
    // no supplier: not the partner another form chose last
    if (const std::optional<ExchangeRate> rates = poslednjiKurs(s.db())) {
        h.euro = rates->euro;
        h.dolar = rates->dolar;
    }
    return h;
}

std::optional<Costing> loadCosting(Session &s, CostingKind kind, const QString &magacin, const QString &brdok)
{
    data::Database &db = s.db();
    QSqlQuery q = headerRow(db, kHeaders, magacin, brdok);
    if (!q.next())
        return std::nullopt;
    Costing c;
    CostingHeader &h = c.header;
    h.kind = kind;
    readHeader(h, q);
    h.uvoz = textAt(q, "uvoz");
    h.dolar = decimalAt(q, "dolar", 4);
    h.carinski = decimalAt(q, "carinski", 4);
    for (int i = 0; i < kClassBoxes; ++i)
        h.iznosi[i] = Decimal::fromVariant(q.value(classField(static_cast<ClassBox>(i)))).rounded(2);
    h.dobavljac = decimalAt(q, "dobavljac", 2);
    if (kind != CostingKind::Older)
        h.dobavljac = h.sum({ClassBox::zo0, ClassBox::zo5, ClassBox::zo8, ClassBox::zo18, ClassBox::io0, ClassBox::io5,
                             ClassBox::io8, ClassBox::io18});

    QSqlQuery l = lineRows(db, QStringLiteral("kalkstav"), magacin, brdok);
    while (l.next()) {
        CostingLine line = storedLine<CostingLine>(l, int(c.lines.size()) + 1);
        line.dobcen = decimalAt(l, "dobcen", 2);
        line.rabat = decimalAt(l, "rabat", 2);
        line.zavtros = decimalAt(l, "zavtros", 2);
        line.mpcena = decimalAt(l, "mpcena", 2);
        line.euro = decimalAt(l, "euro", 4);
        line.dolar = decimalAt(l, "dolar", 4);
        line.ceneur = decimalAt(l, "ceneur", 5);
        c.lines << line;
    }
    return c;
}

WriteResult saveCosting(Session &s, const Costing &c)
{
    return writeInUnit(s, [&](UnitOfWork &uow) { return saveInto(uow, c); });
}

WriteResult deleteCosting(Session &s, const QString &magacin, const QString &brdok)
{
    return deleteDocument(s, kHeaders, magacin, brdok, [&](qint64, StockPosting &stock) {
        takeBackLines(s.db(), {magacin.trimmed(), brdok.trimmed()}, stock);
    });
}

std::optional<QString> enterCosting(Session &s, const Costing &c)
{
    const QString mag = c.header.magacin.trimmed();
    if (!proveriMagacin(s, mag))
        return std::nullopt;
    std::optional<QString> number;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        number = appendHeader(uow, c.header.kind, mag);
        if (!number)
            return false;
        Costing entered = c;
        entered.header.magacin = mag;
        entered.header.brdok = *number;
        return saveInto(uow, entered) == WriteResult::Written;
    });
    if (!written)
        return std::nullopt;
    return number;
}

}  // namespace lagerko
