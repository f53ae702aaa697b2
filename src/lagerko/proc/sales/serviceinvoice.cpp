#include "lagerko/proc/sales/serviceinvoice.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/invoicelines.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("zagofak");
const QString kLines = QStringLiteral("fakostav");
const QString kKey = QStringLiteral("magacin = ? AND brdok = ?");

QVariantList keyOf(const QString &magacin, const QString &brdok)
{
    return {magacin.trimmed(), brdok.trimmed()};
}

std::optional<qint64> headerId(const data::Database &db, const QVariantList &key)
{
    return firstRowId(db, kHeaders, kKey, key, u"magbrdok");
}

ServiceInvoiceHeader readHeader(const data::Database &db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM zagofak WHERE id = ?"), {id});
    q.next();
    const RowReader r(q);
    ServiceInvoiceHeader h;
    h.brdok = r.text("brdok");
    h.magacin = r.text("magacin");
    h.datum = r.date("datum");
    h.kupdob = r.text("kupdob");
    h.rokpla = r.integer("rokpla");
    h.radnik = r.text("radnik");
    h.otprema = r.integer("otprema");
    h.banka = r.text("banka");
    h.datprom = r.date("datprom");
    h.mprometa = r.text("mprometa");
    h.euro = r.dec("euro", 4);
    h.obrpor = r.text("obrpor");
    return h;
}

bool isLocked(const data::Database &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT zakljucan FROM zagofak WHERE id = ?"), {id}).toInt() != 0;
}

}  // namespace

QList<ServiceLine> serviceInvoiceLines(const data::Database &db, const QString &magacin, const QString &brdok)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM fakostav WHERE %1 ORDER BY %2").arg(kKey, db.orderBy(kLines, u"magbrdok")),
                          keyOf(magacin, brdok));
    QList<ServiceLine> lines;
    const RowReader r(q);
    while (q.next()) {
        ServiceLine l;
        l.rb = int(lines.size()) + 1;
        l.brdok = r.text("brdok");
        l.magacin = r.text("magacin");
        l.sifrob = r.text("sifrob");
        l.datum = r.date("datum");
        l.kupdob = r.text("kupdob");
        l.opis = r.text("opis");
        l.stavka = q.value(QStringLiteral("stavka")).toString();
        l.kolicina = r.dec("kolicina", linescale::kolicina);
        l.jm = r.text("jm");
        l.pcena = r.dec("pcena", linescale::price);
        l.cenasapor = r.dec("cenasapor", linescale::price);
        l.tarifa = r.text("tarifa");
        l.stopa = r.dec("stopa", linescale::percent);
        l.porez = (l.kolicina * l.pcena * l.stopa / Decimal(100)).rounded(linescale::amount);
        l.pvrednost = r.dec("pvrednost", linescale::price);
        l.euro = r.dec("euro", 2);
        lines << l;
    }
    return lines;
}

ServiceInvoiceEntry::ServiceInvoiceEntry(Session &s, EditClaim claim, ServiceInvoiceHeader header, QList<ServiceLine> lines)
    : s_(&s), claim_(std::move(claim)), header_(std::move(header)), lines_(std::move(lines))
{
}

std::unique_ptr<ServiceInvoiceEntry> ServiceInvoiceEntry::openNew(Session &s, const QString &magacin)
{
    std::optional<NewDocument> made = newClaimedHeader(s, Counter::fakturao, kHeaders, magacin, true);
    if (!made)
        return nullptr;
    const std::optional<QString> number = made->brdok;
    std::optional<EditClaim> claim = std::move(made->claim);
    ServiceInvoiceHeader h;
    h.brdok = *number;
    h.magacin = magacin.trimmed();
    h.datum = h.datprom = QDate::currentDate();
    h.banka = s.m.sifban.trimmed();
    h.mprometa = s.m.prometa.trimmed();
    return std::unique_ptr<ServiceInvoiceEntry>(new ServiceInvoiceEntry(s, std::move(*claim), h, {}));
}

std::unique_ptr<ServiceInvoiceEntry> ServiceInvoiceEntry::openStored(Session &s, const QString &magacin, const QString &brdok)
{
    const QVariantList key = keyOf(magacin, brdok);
    if (!headerId(s.db(), key))
        return nullptr;
    std::optional<EditClaim> claim = EditClaim::take(s, kHeaders, magacin, brdok);
    if (!claim)
        return nullptr;
    const std::optional<qint64> id = headerId(s.db(), key);
    if (!id || isLocked(s.db(), *id)) {
        claim->release();
        if (id)
            s.ui().message(QStringLiteral("Upozorenje!!!!"), invoiceLockedText());
        return nullptr;
    }
    ServiceInvoiceHeader h = readHeader(s.db(), *id);
    if (h.obrpor.trimmed().isEmpty())  // invoices stored before the switch was kept
        h.obrpor = QStringLiteral("D");
    return std::unique_ptr<ServiceInvoiceEntry>(
        new ServiceInvoiceEntry(s, std::move(*claim), h, serviceInvoiceLines(s.db(), magacin, brdok)));
}

ServiceLineInput ServiceInvoiceEntry::newLine() const
{
    ServiceLineInput in;
    in.tarifa = QStringLiteral("20");
    in.stopa = tariffRate(s_->db(), in.tarifa).value_or(Decimal());
    return in;
}

void ServiceInvoiceEntry::addLine(const ServiceLineInput &in)
{
    ServiceLine l = serviceLine(in);
    l.rb = lines_.isEmpty() ? 1 : lines_.last().rb + 1;
    l.brdok = header_.brdok;
    l.magacin = header_.magacin;
    l.datum = header_.datum;
    l.kupdob = header_.kupdob;
    l.euro = header_.euro;
    lines_.append(l);
}

bool ServiceInvoiceEntry::changeLine(int row, const ServiceLineInput &in)
{
    if (row < 0 || row >= lines_.size())
        return false;
    const ServiceLine old = lines_.at(row);
    ServiceLine l = serviceLine(in);
    l.rb = old.rb;
    l.opis = old.opis;
    l.sifrob = old.sifrob;
    l.brdok = header_.brdok;
    l.magacin = header_.magacin;
    l.datum = header_.datum;
    l.kupdob = header_.kupdob;
    l.euro = header_.euro;
    lines_[row] = l;
    return true;
}

bool ServiceInvoiceEntry::deleteLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return false;
    lines_.removeAt(row);
    renumber(lines_);
    return true;
}

bool ServiceInvoiceEntry::save()
{
    Session &s = *s_;
    if (!header_.datum.isValid()) {
        poruka(s, QStringLiteral("Datum fakture nije unet!"));
        return false;
    }
    data::Database &db = s.db();
    const ServiceInvoiceHeader &h = header_;
    const QVariantList key = keyOf(h.magacin, h.brdok);
    SaveBar bar = SaveBar::None;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Read again under the header's lock: a lock set meanwhile from the list holds.
        bar = SaveBar::None;
        if (!rolock(uow, kHeaders, kKey, key))
            return false;
        const std::optional<qint64> stored = headerId(db, key);
        if ((bar = invoiceSaveBar(db, kHeaders, stored, claim_)) != SaveBar::None)
            return false;
        const DocumentAmounts amounts = serviceAmounts(lines_, h.obrpor.trimmed().toUpper() == u"D");
        RowValues values{
            {QStringLiteral("brdok"), h.brdok},
            {QStringLiteral("magacin"), h.magacin},
            {QStringLiteral("datum"), dateValue(h.datum)},
            {QStringLiteral("valuta"), dateValue(h.valuta())},
            {QStringLiteral("kupdob"), h.kupdob},
            {QStringLiteral("nazkom"), partnerName(db, h.kupdob)},
            {QStringLiteral("pvred"), decValue(amounts.iznos, 2)},
            {QStringLiteral("euro"), decValue(h.euro, 4)},
            {QStringLiteral("rokpla"), h.rokpla},
            {QStringLiteral("radnik"), h.radnik},
            {QStringLiteral("otprema"), h.otprema},
            {QStringLiteral("datprom"), dateValue(h.datprom)},
            {QStringLiteral("mprometa"), h.mprometa},
            {QStringLiteral("banka"), h.banka},
            {QStringLiteral("obrpor"), h.obrpor.trimmed().toUpper()},
        };
        values.append(amounts.columns());
        if (stored)
            updateRow(db, kHeaders, *stored, values);
        else
            insertRow(db, kHeaders, values);
        db.exec(QStringLiteral("DELETE FROM fakostav WHERE %1").arg(kKey), key);
        for (const ServiceLine &l : lines_)
            insertRow(db, kLines,
                      {{QStringLiteral("brdok"), h.brdok},
                       {QStringLiteral("sifrob"), l.sifrob},
                       {QStringLiteral("magacin"), l.magacin},
                       {QStringLiteral("datum"), dateValue(h.datum)},
                       {QStringLiteral("kupdob"), h.kupdob},
                       {QStringLiteral("kolicina"), decValue(l.kolicina, linescale::kolicina)},
                       {QStringLiteral("pcena"), decValue(l.pcena, linescale::price)},
                       {QStringLiteral("euro"), decValue(l.euro, 2)},
                       {QStringLiteral("tarifa"), l.tarifa},
                       {QStringLiteral("stopa"), decValue(l.stopa, linescale::percent)},
                       {QStringLiteral("pvrednost"), decValue(l.pvrednost, linescale::price)},
                       {QStringLiteral("cenasapor"), decValue(l.cenasapor, linescale::price)},
                       {QStringLiteral("radnik"), h.radnik},
                       {QStringLiteral("opis"), l.opis},
                       {QStringLiteral("jm"), l.jm},
                       {QStringLiteral("stavka"), l.stavka}});
        return true;
    });
    tellSaveBar(s, bar);
    if (!written)
        return false;
    for (ServiceLine &l : lines_) {
        l.datum = h.datum;
        l.kupdob = h.kupdob;
    }
    return true;
}

void ServiceInvoiceEntry::close()
{
    claim_.release();
}

bool deleteServiceInvoice(Session &s, const QString &magacin, const QString &brdok)
{
    return deleteKeepingHeader(s, kHeaders, kLines, magacin, brdok,
                               RowValues{{QStringLiteral("nazkom"), QString()},
                                {QStringLiteral("kupdob"), QString()},
                                {QStringLiteral("valuta"), dateValue({})},
                                {QStringLiteral("pvred"), 0}} + DocumentAmounts().columns(),
                               QStringLiteral("FAU"));
}

}  // namespace lagerko
