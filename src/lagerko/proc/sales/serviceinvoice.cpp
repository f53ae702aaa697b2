/*
 * Opens, edits, saves and deletes a service invoice kept as one header row and a set of line rows.
 * Opening takes an edit claim and loads the data into memory; line edits then touch only that
 * buffer. save() writes the header and replaces the stored lines in one unit of work, after
 * checking again that the invoice may still be changed. The claim outlives a save and ends with
 * close(), so an entry can be saved repeatedly before it is closed.
 */
#include "lagerko/proc/sales/serviceinvoice.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/documentrows.h"
#include "common/trade/invoicelines.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("zagofak");
const QString kLines = QStringLiteral("fakostav");
const QString kKey = QStringLiteral("magacin = ? AND brdok = ?");

// The values must stay in the order of the placeholders in kKey: warehouse first, then number.
// Both are trimmed, so padded codes from a caller give the same key.
QVariantList keyOf(const QString &magacin, const QString &brdok)
{
    return {magacin.trimmed(), brdok.trimmed()};
}

std::optional<qint64> headerId(const data::Database &db, const QVariantList &key)
{
    return firstRowId(db, kHeaders, kKey, key, u"magbrdok");
}

// If the row is gone, a default header comes back instead of an error, so callers look up the id
// first.
ServiceInvoiceHeader readHeader(const data::Database &db, qint64 id)
{
    return serviceInvoiceHeaderFields().first(db, QStringLiteral("SELECT * FROM zagofak WHERE id = ?"), {id}).value_or(ServiceInvoiceHeader{});
}

// A line's members by the fields of fakostav; porez is the line's own.
const data::FieldMap<ServiceLine> kLine{
    {QStringLiteral("brdok"), &ServiceLine::brdok},
    {QStringLiteral("magacin"), &ServiceLine::magacin},
    {QStringLiteral("sifrob"), &ServiceLine::sifrob},
    {QStringLiteral("datum"), &ServiceLine::datum},
    {QStringLiteral("kupdob"), &ServiceLine::kupdob},
    {QStringLiteral("opis"), &ServiceLine::opis},
    {QStringLiteral("stavka"), &ServiceLine::stavka},
    {QStringLiteral("kolicina"), &ServiceLine::kolicina, linescale::kolicina},
    {QStringLiteral("jm"), &ServiceLine::jm},
    {QStringLiteral("pcena"), &ServiceLine::pcena, linescale::price},
    {QStringLiteral("cenasapor"), &ServiceLine::cenasapor, linescale::price},
    {QStringLiteral("tarifa"), &ServiceLine::tarifa},
    {QStringLiteral("stopa"), &ServiceLine::stopa, linescale::percent},
    {QStringLiteral("pvrednost"), &ServiceLine::pvrednost, linescale::price},
    {QStringLiteral("euro"), &ServiceLine::euro, 2},
};

// A NULL in zakljucan reads as 0 and counts as not locked.
bool isLocked(const data::Database &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT zakljucan FROM zagofak WHERE id = ?"), {id}).toInt() != 0;
}

}  // namespace

const data::FieldMap<ServiceInvoiceHeader> &serviceInvoiceHeaderFields()
{
    using H = ServiceInvoiceHeader;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The euro rate has scale 4 here but 2 in the line table.
    static const data::FieldMap<H> map{
        {QStringLiteral("brdok"), &H::brdok},       {QStringLiteral("magacin"), &H::magacin},
        {QStringLiteral("datum"), &H::datum},       {QStringLiteral("kupdob"), &H::kupdob},
        {QStringLiteral("rokpla"), &H::rokpla},     {QStringLiteral("radnik"), &H::radnik},
        {QStringLiteral("otprema"), &H::otprema},   {QStringLiteral("banka"), &H::banka},
        {QStringLiteral("datprom"), &H::datprom},   {QStringLiteral("mprometa"), &H::mprometa},
        {QStringLiteral("euro"), &H::euro, 4},      {QStringLiteral("obrpor"), &H::obrpor},
    };
    return map;
}

// The row number is not a stored field; it is assigned while reading, so the query's sort order
// decides the numbering.
QList<ServiceLine> serviceInvoiceLines(const data::Database &db, const QString &magacin, const QString &brdok)
{
    QList<ServiceLine> lines =
        kLine.all(db.exec(QStringLiteral("SELECT * FROM fakostav WHERE %1 ORDER BY %2").arg(kKey, db.orderBy(kLines, u"magbrdok")),
                          keyOf(magacin, brdok)),
                  &ServiceLine::rb);
    // porez is not among the mapped fields, so it is worked out again with the formula serviceLine
    // uses. For example, 2 pieces at 100 with a rate of 20 give 2 * 100 * 20 / 100 = 40.
    for (ServiceLine &l : lines)
        l.porez = (l.kolicina * l.pcena * l.stopa / Decimal(100)).rounded(linescale::amount);
    return lines;
}

ServiceInvoiceEntry::ServiceInvoiceEntry(Session &s, EditClaim claim, ServiceInvoiceHeader header, QList<ServiceLine> lines)
    : s_(&s), claim_(std::move(claim)), header_(std::move(header)), lines_(std::move(lines))
{
}

std::unique_ptr<ServiceInvoiceEntry> ServiceInvoiceEntry::openNew(Session &s, const QString &magacin)
{
    // The number is drawn and the header claimed in this one call; an empty result ends the
    // opening before any entry exists.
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
    // The constructor is private, so std::make_unique could not call it. The claim is moved into
    // the entry, which from then on is responsible for releasing it.
    return std::unique_ptr<ServiceInvoiceEntry>(new ServiceInvoiceEntry(s, std::move(*claim), h, {}));
}

std::unique_ptr<ServiceInvoiceEntry> ServiceInvoiceEntry::openStored(Session &s, const QString &magacin, const QString &brdok)
{
    const QVariantList key = keyOf(magacin, brdok);
    // Checked before claiming, so that no claim is taken for an invoice that does not exist.
    if (!headerId(s.db(), key))
        return nullptr;
    std::optional<EditClaim> claim = EditClaim::take(s, kHeaders, magacin, brdok);
    if (!claim)
        return nullptr;
    // Looked up again because the invoice may have been deleted or locked between the first check
    // and the claim. Only the state read while holding the claim counts.
    const std::optional<qint64> id = headerId(s.db(), key);
    if (!id || isLocked(s.db(), *id)) {
        // Released before the message, so the invoice is not held while the user reads it. A
        // missing invoice returns nullptr without any message.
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
    // A tariff without a known rate opens the line with a rate of zero.
    in.stopa = tariffRate(s_->db(), in.tarifa).value_or(Decimal());
    return in;
}

void ServiceInvoiceEntry::addLine(const ServiceLineInput &in)
{
    ServiceLine l = serviceLine(in);
    // The next number follows the last line's. As deleteLine closes gaps, three lines always lead
    // to number 4.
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
    // Copied before the row is overwritten. The typed input carries neither opis nor sifrob, so
    // without this copy a change would blank them.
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
    // Tested before the unit of work starts, so a missing date costs no transaction and leaves the
    // stored invoice untouched.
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
        // The id is read only after the lock is taken. It also decides below between updating the
        // header and inserting it.
        const std::optional<qint64> stored = headerId(db, key);
        if ((bar = invoiceSaveBar(db, kHeaders, stored, claim_)) != SaveBar::None)
            return false;
        const DocumentAmounts amounts = serviceAmounts(lines_, h.obrpor.trimmed().toUpper() == u"D");
        QVariantMap values = serviceInvoiceHeaderFields().bound(db, kHeaders, h);
        // These entries overwrite equal keys from the bound header, so obrpor is stored trimmed
        // and in upper case. The due date is derived: a date of 1 March with a term of 30 days
        // gives 31 March.
        values.insert(QVariantMap{{QStringLiteral("valuta"), dateValue(h.valuta())},
                                  {QStringLiteral("nazkom"), partnerName(db, h.kupdob)},
                                  {QStringLiteral("pvred"), decValue(amounts.iznos, 2)},
                                  {QStringLiteral("obrpor"), h.obrpor.trimmed().toUpper()}});
        values = amounts.columns(values);
        if (stored)
            updateRow(db, kHeaders, *stored, values);
        else
            insertRow(db, kHeaders, values);
        // All stored lines are removed and the buffer is written anew, which covers added, changed
        // and deleted lines without comparing them. Both steps belong to the same unit as the
        // header.
        db.exec(QStringLiteral("DELETE FROM fakostav WHERE %1").arg(kKey), key);
        // Works on copies, because the header's date or customer may have changed since a line was
        // added. The buffer itself stays as it was if the unit fails.
        for (ServiceLine l : lines_) {
            l.brdok = h.brdok;
            l.datum = h.datum;
            l.kupdob = h.kupdob;
            QVariantMap row = kLine.bound(db, kLines, l);
            row.insert(QStringLiteral("radnik"), h.radnik);
            insertRow(db, kLines, row);
        }
        return true;
    });
    tellSaveBar(s, bar);
    if (!written)
        return false;
    // Only after a successful write does the buffer take over the header's date and customer, so
    // it matches the stored rows.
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
    // A default DocumentAmounts supplies the amount columns, and the map adds the other fields to
    // be blanked in the header that remains.
    return deleteKeepingHeader(s, kHeaders, kLines, magacin, brdok,
                               DocumentAmounts().columns({{QStringLiteral("nazkom"), QString()},
                                {QStringLiteral("kupdob"), QString()},
                                {QStringLiteral("valuta"), dateValue({})},
                                {QStringLiteral("pvred"), 0}}),
                               QStringLiteral("FAU"));
}

}  // namespace lagerko
