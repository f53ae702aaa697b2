/*
 * Opens, saves and deletes goods invoices, each stored as one zagfak header and its fakstav lines
 * under a warehouse and a number. Opening a new or a stored invoice yields an entry that owns an
 * edit claim, a copy of the header and the lines in its buffer; a failed step yields null instead.
 * save() writes that state back in one unit after checking the stored header again under its lock,
 * while deletion works from the key alone and needs no open entry. An invoice with a work order in
 * nalog is turned away on opening and on deleting, before its claim is taken.
 */
#include "lagerko/proc/sales/goodsinvoice.h"

#include "lagerko/proc/masterdata/banks.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/stock.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("zagfak");
const QString kLines = QStringLiteral("fakstav");
// The placeholders are bound by position, so a key list must give the warehouse first and the
// number second, as keyOf does.
const QString kKey = QStringLiteral("magacin = ? AND brdok = ?");

// The first header of the invoice in tag order, or none.
std::optional<qint64> headerId(const data::Database &db, const QVariantList &key)
{
    return firstRowId(db, kHeaders, kKey, key, u"magbrdok");
}

GoodsInvoiceHeader readHeader(const data::Database &db, qint64 id)
{
    // A row that is gone gives a default header instead of an error, which is why openStored makes
    // sure of the id under the claim before it calls this.
    return goodsInvoiceHeaderFields().first(db, QStringLiteral("SELECT * FROM zagfak WHERE id = ?"), {id}).value_or(GoodsInvoiceHeader{});
}

QVariantList keyOf(const QString &magacin, const QString &brdok)
{
    return {magacin.trimmed(), brdok.trimmed()};
}

}  // namespace

const data::FieldMap<GoodsInvoiceHeader> &goodsInvoiceHeaderFields()
{
    using H = GoodsInvoiceHeader;
    // Built once on first use and shared by loading and saving, so a member missing here is
    // neither read nor stored by way of the map. The due date is not in it because save() derives
    // it from datum and rokpla.
    static const data::FieldMap<H> map{
        {QStringLiteral("brdok"), &H::brdok},       {QStringLiteral("magacin"), &H::magacin},
        {QStringLiteral("datum"), &H::datum},       {QStringLiteral("kupdob"), &H::kupdob},
        {QStringLiteral("euro"), &H::euro, 4},      {QStringLiteral("obrpor"), &H::obrpor},
        {QStringLiteral("rokpla"), &H::rokpla},     {QStringLiteral("izjava"), &H::izjava},
        {QStringLiteral("datizj"), &H::datizj},     {QStringLiteral("razduz"), &H::razduz},
        {QStringLiteral("otprema"), &H::otprema},   {QStringLiteral("radnik"), &H::radnik},
        {QStringLiteral("banka"), &H::banka},       {QStringLiteral("vozac"), &H::vozac},
        {QStringLiteral("vozilo"), &H::vozilo},     {QStringLiteral("datprom"), &H::datprom},
        {QStringLiteral("mprometa"), &H::mprometa},
    };
    return map;
}

QList<InvoiceLine> goodsInvoiceLines(const data::Database &db, const QString &magacin, const QString &brdok)
{
    return readInvoiceLines(db, kLines, kKey, keyOf(magacin, brdok), QStringLiteral("magbrdok"));
}

QString workshopOrderOf(const data::Database &db, const QString &magacin, const QString &brdok)
{
    const std::optional<qint64> id = headerId(db, keyOf(magacin, brdok));
    // A missing invoice and one with a blank nalog both give an empty string, so an empty result
    // does not prove that the invoice exists.
    return id ? db.scalar(QStringLiteral("SELECT nalog FROM zagfak WHERE id = ?"), {*id}).toString().trimmed() : QString();
}

QString workshopInvoiceText(const QString &nalog)
{
    return QStringLiteral("Ovo je faktura radnog naloga %1.\nMenja se i brise samo u servisnom programu.").arg(nalog.trimmed());
}

// The base is constructed before the members, so LineEntry still gets header.brdok intact and the
// header is moved into header_ only afterwards.
GoodsInvoiceEntry::GoodsInvoiceEntry(Session &s, EditClaim claim, GoodsInvoiceHeader header, QList<InvoiceLine> lines)
    : LineEntry(s, kLines, std::move(claim), header.brdok, false), header_(std::move(header))
{
    buffer() = std::move(lines);
}

std::unique_ptr<GoodsInvoiceEntry> GoodsInvoiceEntry::openNew(Session &s, const QString &magacin)
{
    std::optional<NewDocument> made = newClaimedHeader(s, Counter::faktura, kHeaders, magacin, true);
    if (!made)
        return nullptr;
    const std::optional<QString> number = made->brdok;
    std::optional<EditClaim> claim = std::move(made->claim);
    GoodsInvoiceHeader h;
    h.brdok = *number;
    h.magacin = magacin.trimmed();
    // All three dates start as today; as rokpla starts at 0, the due date is today as well until
    // the user changes it.
    h.datum = h.datizj = h.datprom = QDate::currentDate();
    // the main account, whatever bank another form chose last
    chooseBankAccount(s.m, mainBankAccount(s.db()));
    // Copied from the session, so this has to follow the choice of the account above.
    h.banka = s.m.sifban.trimmed();
    h.mprometa = s.m.prometa.trimmed();
    return std::unique_ptr<GoodsInvoiceEntry>(new GoodsInvoiceEntry(s, std::move(*claim), h, {}));
}

std::unique_ptr<GoodsInvoiceEntry> GoodsInvoiceEntry::openStored(Session &s, const QString &magacin, const QString &brdok)
{
    const QVariantList key = keyOf(magacin, brdok);
    // An early exit that avoids claiming an invoice that is not there. The id is not kept, because
    // the row is looked up again once the claim is held.
    if (!headerId(s.db(), key))
        return nullptr;
    if (const QString nalog = workshopOrderOf(s.db(), magacin, brdok); !nalog.isEmpty()) {
        s.ui().message(QStringLiteral("Upozorenje!!!!"), workshopInvoiceText(nalog));
        return nullptr;
    }
    std::optional<EditClaim> claim = EditClaim::take(s, kHeaders, magacin, brdok);
    if (!claim)
        return nullptr;
    // Read once the claim is held, so what is loaded is what no one else changes.
    const std::optional<qint64> id = headerId(s.db(), key);
    // The invoice can vanish between the first lookup and the claim, so the second lookup decides
    // and the claim is given back before leaving.
    if (!id) {
        claim->release();
        return nullptr;
    }
    // A null zakljucan converts to 0 and counts as not locked; a nonzero number refuses the edit.
    if (s.db().scalar(QStringLiteral("SELECT zakljucan FROM zagfak WHERE id = ?"), {*id}).toInt() != 0) {
        claim->release();
        s.ui().message(QStringLiteral("Upozorenje!!!!"), invoiceLockedText());
        return nullptr;
    }
    return std::unique_ptr<GoodsInvoiceEntry>(
        new GoodsInvoiceEntry(s, std::move(*claim), readHeader(s.db(), *id), goodsInvoiceLines(s.db(), magacin, brdok)));
}

void GoodsInvoiceEntry::fillDocumentFields(InvoiceLine &line) const
{
    // The line gets copies, so a later change of the header does not reach it by itself. After a
    // successful save() only the date and the customer are refreshed in the buffer.
    line.brdok = header_.brdok;
    line.magacin = header_.magacin;
    line.datum = header_.datum;
    line.kupdob = header_.kupdob;
    line.euro = header_.euro;
}

bool GoodsInvoiceEntry::save()
{
    Session &s = session();
    if (!header_.datum.isValid()) {
        poruka(s, QStringLiteral("Datum fakture nije unet!"));
        return false;
    }
    data::Database &db = s.db();
    const QVariantList key = keyOf(header_.magacin, header_.brdok);
    const GoodsInvoiceHeader &h = header_;
    const LineTotals t = totals();
    // Declared outside the unit so that the reason for a refusal outlives it and can be told once
    // the unit has ended.
    SaveBar bar = SaveBar::None;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Read again under the header's lock: a lock set meanwhile from the list holds.
        bar = SaveBar::None;
        if (!rolock(uow, kHeaders, kKey, key))
            return false;
        const std::optional<qint64> stored = headerId(db, key);
        if ((bar = invoiceSaveBar(db, kHeaders, stored, claim())) != SaveBar::None)
            return false;
        QVariantMap values = goodsInvoiceHeaderFields().bound(db, kHeaders, h);
        // Inserting one map into another replaces equal keys, so obrpor is stored trimmed and in
        // upper case (" d" becomes "D") whatever the field map delivered. The due date is datum
        // plus rokpla days: 10 March with 15 days gives 25 March.
        values.insert(QVariantMap{{QStringLiteral("valuta"), dateValue(h.valuta())},
                                  {QStringLiteral("nazkom"), partnerName(db, h.kupdob)},
                                  {QStringLiteral("obrpor"), h.obrpor.trimmed().toUpper()}});
        values = t.headerColumns(values);
        // Without a stored row the header is appended, provided invoiceSaveBar raised no objection
        // to that.
        if (stored)
            updateRow(db, kHeaders, *stored, values);
        else
            insertRow(db, kHeaders, values);
        // The stored lines are not matched one by one with the buffer; an empty buffer leaves the
        // invoice without lines.
        db.exec(QStringLiteral("DELETE FROM fakstav WHERE %1").arg(kKey), key);
        insertInvoiceLines(db, kLines, lines(), h.datum, h.kupdob, h.radnik, h.razduz);
        stock().keep(uow);
        return true;
    });
    tellSaveBar(s, bar);
    if (!written)
        return false;
    // Done only after a successful write; a failed save leaves the buffer's lines as they were.
    for (InvoiceLine &l : buffer()) {
        l.datum = h.datum;
        l.kupdob = h.kupdob;
    }
    return true;
}

bool deleteGoodsInvoice(Session &s, const QString &magacin, const QString &brdok)
{
    if (const QString nalog = workshopOrderOf(s.db(), magacin, brdok); !nalog.isEmpty()) {
        s.ui().message(QStringLiteral("Upozorenje!!!!"), workshopInvoiceText(nalog));
        return false;
    }
    // The map holds the values written to the header that stays behind. The last argument has to
    // read the lines while they are still stored, since they tell it what stock to give back.
    return deleteKeepingHeader(s, kHeaders, kLines, magacin, brdok,
                               DocumentAmounts().columns({{QStringLiteral("nazkom"), QString()},
                                {QStringLiteral("kupdob"), QString()},
                                {QStringLiteral("valuta"), dateValue({})},
                                {QStringLiteral("pvred"), 0},
                                {QStringLiteral("marza"), 0}}),
                               QStringLiteral("FAR"), [&](UnitOfWork &uow) {
                                   // The stock each line issued comes back at the same quantity and value.
                                   const QList<InvoiceLine> lines = goodsInvoiceLines(s.db(), magacin, brdok);
                                   // The stock of all lines is locked in one call before the first
                                   // booking, so a lock that cannot be had is met while nothing
                                   // has been booked yet.
                                   if (!lockStock(uow, stockKeys(lines)))
                                       return false;
                                   for (const InvoiceLine &l : lines)
                                       if (!zizlazb(uow, kLines, l.magacin, l.sifrob, l.kolicina, l.ncena, l.pcena))
                                           return false;
                                   return true;
                               });
}

}  // namespace lagerko
