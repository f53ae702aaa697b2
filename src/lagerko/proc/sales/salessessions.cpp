/*
 * Moves sales documents between their open entries and the field-name maps that the entry forms
 * work with. The field tables at the top serve both directions: values() reads a struct into a map
 * and assign() writes a map into a struct, while the session methods handle trimming, defaults and
 * number types around them. A typed line goes from writeLine through an input struct into the
 * entry, whose line buffer row() and totals() then read. Each factory opens a new or a stored
 * document depending on whether a number was given.
 */
#include "lagerko/proc/sales/salessessions.h"

#include "common/data/fieldmap.h"

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

const data::FieldMap<GoodsInvoiceHeader> kGoodsHeader{
    {u"brdok"_s, &GoodsInvoiceHeader::brdok},   {u"magacin"_s, &GoodsInvoiceHeader::magacin},
    {u"datum"_s, &GoodsInvoiceHeader::datum},   {u"kupdob"_s, &GoodsInvoiceHeader::kupdob},
    {u"obrpor"_s, &GoodsInvoiceHeader::obrpor}, {u"rokpla"_s, &GoodsInvoiceHeader::rokpla},
    {u"vozac"_s, &GoodsInvoiceHeader::vozac},   {u"vozilo"_s, &GoodsInvoiceHeader::vozilo},
    {u"banka"_s, &GoodsInvoiceHeader::banka},   {u"datprom"_s, &GoodsInvoiceHeader::datprom},
    {u"mprometa"_s, &GoodsInvoiceHeader::mprometa},
};
const data::FieldMap<InternalNoteHeader> kNoteHeader{
    {u"brdok"_s, &InternalNoteHeader::brdok},   {u"magacin"_s, &InternalNoteHeader::magacin},
    {u"datum"_s, &InternalNoteHeader::datum},   {u"kupdob"_s, &InternalNoteHeader::kupdob},
    {u"obrpor"_s, &InternalNoteHeader::obrpor}, {u"rokpla"_s, &InternalNoteHeader::rokpla},
    {u"otprema"_s, &InternalNoteHeader::otprema},
};
// obrpor has no place in this table, so the service invoice's boxes neither show nor change it
// through headerValues and takeHeaderValues.
const data::FieldMap<ServiceInvoiceHeader> kServiceHeader{
    {u"brdok"_s, &ServiceInvoiceHeader::brdok},   {u"magacin"_s, &ServiceInvoiceHeader::magacin},
    {u"datum"_s, &ServiceInvoiceHeader::datum},   {u"kupdob"_s, &ServiceInvoiceHeader::kupdob},
    {u"rokpla"_s, &ServiceInvoiceHeader::rokpla}, {u"otprema"_s, &ServiceInvoiceHeader::otprema},
    {u"banka"_s, &ServiceInvoiceHeader::banka},   {u"datprom"_s, &ServiceInvoiceHeader::datprom},
    {u"mprometa"_s, &ServiceInvoiceHeader::mprometa},
};

// What a goods line shows in the line boxes, and what a typed one holds.
const data::FieldMap<InvoiceLine> kInvoiceLine{
    {u"sifrob"_s, &InvoiceLine::sifrob},       {u"naziv"_s, &InvoiceLine::naziv}, {u"jm"_s, &InvoiceLine::jm},
    {u"tarifa"_s, &InvoiceLine::tarifa},       {u"stopa"_s, &InvoiceLine::stopa}, {u"kolicina"_s, &InvoiceLine::kolicina},
    {u"npcena"_s, &InvoiceLine::npcena},       {u"pcena"_s, &InvoiceLine::pcena}, {u"rabat"_s, &InvoiceLine::rabat},
    {u"cenasapor"_s, &InvoiceLine::cenasapor},
};
// cenasapor is left out because LineInput holds it as an optional, which typedLine fills by hand.
// ncena is included although the table of shown boxes lacks it, since it arrives beside the typed
// values.
const data::FieldMap<LineInput> kLineInput{
    {u"sifrob"_s, &LineInput::sifrob},     {u"naziv"_s, &LineInput::naziv},   {u"jm"_s, &LineInput::jm},
    {u"tarifa"_s, &LineInput::tarifa},     {u"kolicina"_s, &LineInput::kolicina}, {u"ncena"_s, &LineInput::ncena},
    {u"npcena"_s, &LineInput::npcena},     {u"pcena"_s, &LineInput::pcena},   {u"rabat"_s, &LineInput::rabat},
    {u"stopa"_s, &LineInput::stopa},
};
const data::FieldMap<ServiceLine> kServiceLine{
    {u"stavka"_s, &ServiceLine::stavka}, {u"jm"_s, &ServiceLine::jm},   {u"kolicina"_s, &ServiceLine::kolicina},
    {u"pcena"_s, &ServiceLine::pcena},   {u"cenasapor"_s, &ServiceLine::cenasapor}, {u"tarifa"_s, &ServiceLine::tarifa},
    {u"stopa"_s, &ServiceLine::stopa},
};
// cenasapor is not listed, because writeLine sets it separately after applying this table.
const data::FieldMap<ServiceLineInput> kServiceInput{
    {u"stavka"_s, &ServiceLineInput::stavka},     {u"jm"_s, &ServiceLineInput::jm},
    {u"tarifa"_s, &ServiceLineInput::tarifa},     {u"kolicina"_s, &ServiceLineInput::kolicina},
    {u"pcena"_s, &ServiceLineInput::pcena},       {u"stopa"_s, &ServiceLineInput::stopa},
};

// A payment term as its number box holds it: days.
int days(const QVariant &v)
{
    return int(Decimal::fromVariant(v).toLongLong());
}

// The boxes' values, the payment term in days and the codes trimmed.
QVariantMap typedHeader(QVariantMap v)
{
    // The contains() checks matter: v[...] on a missing key would add that key, and the later
    // assign would then receive a value that no box supplied.
    if (v.contains(u"rokpla"_s))
        v[u"rokpla"_s] = days(v.value(u"rokpla"_s));
    for (const QString &code : {u"kupdob"_s, u"banka"_s, u"mprometa"_s})
        if (v.contains(code))
            v[code] = v.value(code).toString().trimmed();
    return v;
}

// A typed goods line: the codes trimmed, the final price only when typed.
LineInput typedLine(const QVariantMap &v)
{
    LineInput in;
    goodsLineInput().assign(in, v);
    in.sifrob = in.sifrob.trimmed();
    in.tarifa = in.tarifa.trimmed();
    // An absent key leaves the optional empty, which means no final price was typed. A key holding
    // zero gives a set optional of zero, so callers that refuse zero must test for both.
    if (v.contains(u"cenasapor"_s))
        in.cenasapor = Decimal::fromVariant(v.value(u"cenasapor"_s));
    return in;
}

}  // namespace

template <>
QVariantMap PostedLines<GoodsInvoiceEntry>::row(int i) const
{
    const InvoiceLine &l = entry_->lines().at(i);
    const auto dec = [](const Decimal &d, int scale) { return d.toVariant(scale); };
    return {{u"rb"_s, i + 1},
            {u"sifrob"_s, l.sifrob},
            {u"naziv"_s, l.naziv},
            {u"jm"_s, l.jm},
            {u"kolicina"_s, dec(l.kolicina, linescale::kolicina)},
            {u"ncena"_s, dec(l.ncena, linescale::price)},
            {u"pcena"_s, dec(l.pcena, linescale::price)},
            {u"rabat"_s, dec(l.rabat, linescale::percent)},
            {u"marza"_s, dec(l.marza, linescale::percent)},
            {u"porez"_s, dec(l.porez, linescale::amount)},
            {u"cenasapor"_s, dec(l.cenasapor, linescale::price)},
            {u"pvrednost"_s, dec(l.pvrednost, linescale::price)}};
}

// Without an open entry the result is an empty hash, not a set of zeros, so a reader has to allow
// for missing keys.
QHash<QString, Decimal> GoodsInvoiceSession::totals() const
{
    if (!entry())
        return {};
    const LineTotals t = entry()->totals();
    return {{u"snvre"_s, t.nabavna}, {u"srab"_s, t.rabat}, {u"spvre"_s, t.prodajna},
            {u"spor"_s, t.porez},     {u"smarza"_s, t.marza}};
}

QVariantMap GoodsInvoiceSession::headerValues() const
{
    if (!entry())
        return {};
    const GoodsInvoiceHeader &h = entry()->header();
    QVariantMap v = kGoodsHeader.values(h);
    // A blank obrpor is shown as "D". Only the map changes here; the header itself gets the value
    // when the boxes are taken back.
    v[u"obrpor"_s] = h.obrpor.trimmed().isEmpty() ? u"D"_s : h.obrpor.trimmed();
    // Replaces the plain int from the table with a Decimal, the form a number box works with.
    // days() reverses this on the way back, so a term of 30 leaves as Decimal(30) and returns as
    // int 30.
    v[u"rokpla"_s] = QVariant::fromValue(Decimal(h.rokpla));
    for (const QString &code : {u"kupdob"_s, u"banka"_s, u"mprometa"_s})
        v[code] = v.value(code).toString().trimmed();
    return v;
}

void GoodsInvoiceSession::takeHeaderValues(const QVariantMap &values)
{
    if (!entry())
        return;
    QVariantMap v = typedHeader(values);
    v.remove(u"brdok"_s);  // the invoice keeps its number and warehouse
    v.remove(u"magacin"_s);
    // Brings the switch to one form, so " d " is stored as "D".
    if (v.contains(u"obrpor"_s))
        v[u"obrpor"_s] = v.value(u"obrpor"_s).toString().trimmed().toUpper();
    // Writes straight into the open entry's header. Nothing reaches the database until the entry
    // is saved.
    kGoodsHeader.assign(entry()->header(), v);
}

QVariantMap GoodsInvoiceSession::lineValues(int i)
{
    QVariantMap v = goodsLineBoxes().values(entry()->lines().at(i));
    for (const QString &text : {u"sifrob"_s, u"naziv"_s, u"jm"_s, u"tarifa"_s})
        v[text] = v.value(text).toString().trimmed();
    return v;
}

// The line store's target decides between adding and changing. With three lines, at indexes 0 to
// 2, a target of 3 appends a fourth and a target of 1 replaces the second. On success `at` is the
// index of the written line, on failure it is -1.
data::Outcome GoodsInvoiceSession::writeLine(const QVariantMap &values, int &at)
{
    at = lines().target();
    const LineInput in = typedLine(values);
    // `at` was taken before the call, so after an addition it still equals the old size, which is
    // the index of the new line.
    const bool written = at == lines().size() ? entry()->addLine(in) : entry()->changeLine(at, in);
    if (!written)
        at = -1;
    return data::Outcome::of(written);
}

// The opener captures the session by reference, so the session must outlive it; the warehouse and
// number are copied. The second argument is true when no number was given, marking the document as
// new.
std::unique_ptr<GoodsInvoiceSession> goodsInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok)
{
    return std::make_unique<GoodsInvoiceSession>(
        [&s, magacin, brdok] {
            return !brdok ? GoodsInvoiceEntry::openNew(s, magacin) : GoodsInvoiceEntry::openStored(s, magacin, *brdok);
        },
        !brdok);
}

const data::FieldMap<InvoiceLine> &goodsLineBoxes()
{
    return kInvoiceLine;
}

const data::FieldMap<LineInput> &goodsLineInput()
{
    return kLineInput;
}

// Uses the line's own rb and passes decimals without a column scale, unlike the goods invoice's
// row, which counts positions and fixes the scales.
QVariantMap goodsLineRow(const InvoiceLine &l)
{
    const auto dec = [](const Decimal &d) { return QVariant::fromValue(d); };
    return {{u"rb"_s, l.rb},
            {u"sifrob"_s, l.sifrob},
            {u"naziv"_s, l.naziv},
            {u"kolicina"_s, dec(l.kolicina)},
            {u"jm"_s, l.jm},
            {u"ncena"_s, dec(l.ncena)},
            {u"marza"_s, dec(l.marza)},
            {u"rabat"_s, dec(l.rabat)},
            {u"porez"_s, dec(l.porez)},
            {u"pcena"_s, dec(l.pcena)},
            {u"cenasapor"_s, dec(l.cenasapor)},
            {u"pvrednost"_s, dec(l.pvrednost)}};
}

template <>
QVariantMap PostedLines<InternalNoteEntry>::row(int i) const
{
    return goodsLineRow(entry_->lines().at(i));
}

// The keys are spelled out here, while the goods invoice uses short ones such as snvre for the
// same amounts. A form bound to one set will not find its totals in the other.
QHash<QString, Decimal> InternalNoteSession::totals() const
{
    if (!entry())
        return {};
    const LineTotals t = entry()->totals();
    return {{u"nabavna"_s, t.nabavna}, {u"rabat"_s, t.rabat}, {u"marza"_s, t.marza}, {u"prodajna"_s, t.prodajna},
            {u"porez"_s, t.porez}};
}

QVariantMap InternalNoteSession::headerValues() const
{
    if (!entry())
        return {};
    const InternalNoteHeader &h = entry()->header();
    QVariantMap v = kNoteHeader.values(h);
    v[u"rokpla"_s] = QVariant::fromValue(Decimal(h.rokpla));
    return v;
}

void InternalNoteSession::takeHeaderValues(const QVariantMap &values)
{
    if (!entry())
        return;
    QVariantMap v = typedHeader(values);
    // Only a new note may take a typed number. For a stored one the key is dropped before the
    // assign, so the header keeps its number; the warehouse stays changeable in both cases.
    if (!isNew())
        v.remove(u"brdok"_s);
    // typedHeader trims only the customer, bank and place codes, so the note trims these two
    // itself.
    for (const QString &code : {u"brdok"_s, u"magacin"_s})
        if (v.contains(code))
            v[code] = v.value(code).toString().trimmed();
    if (v.contains(u"obrpor"_s))
        v[u"obrpor"_s] = v.value(u"obrpor"_s).toString().trimmed().toUpper();
    if (v.value(u"otprema"_s).toInt() == 0)  // "Licno" unless the other was chosen
        v[u"otprema"_s] = 1;
    kNoteHeader.assign(entry()->header(), v);
}

QVariantMap InternalNoteSession::lineValues(int i)
{
    QVariantMap v = goodsLineBoxes().values(entry()->lines().at(i));
    // the stock and packing are the article's, found again when its code is left
    for (const QString &shown : {u"lager"_s, u"paketi"_s, u"ambkol"_s})
        v[shown] = QVariant::fromValue(Decimal());
    // Added by hand because the shared table of line boxes has no ncena.
    v[u"ncena"_s] = QVariant::fromValue(entry()->lines().at(i).ncena);
    return v;
}

data::Outcome InternalNoteSession::writeLine(const QVariantMap &values, int &at)
{
    // Set first so that each early return leaves -1, meaning no line was written.
    at = -1;
    const int target = lines().target();
    LineInput in = typedLine(values);
    // The order of tests matters: the optional final price must be known to be set before it is
    // dereferenced. An unset and a zero price are both refused, as is a line with no article or no
    // quantity.
    if (target < 0 || in.sifrob.isEmpty() || in.kolicina.isZero() || !in.cenasapor || in.cenasapor->isZero())
        return data::Outcome::givenUp();
    if (!(target == lines().size() ? entry()->addLine(in) : entry()->changeLine(target, in)))
        return data::Outcome::givenUp();
    at = target;
    return data::Outcome::done();
}

// The warehouse is used only when a new note is opened.
std::unique_ptr<InternalNoteSession> internalNoteSession(Session &s, const QString &magacin, const std::optional<QString> &brdok)
{
    return std::make_unique<InternalNoteSession>(
        [&s, magacin, brdok] {
            return !brdok ? InternalNoteEntry::openNew(s, magacin) : InternalNoteEntry::openStored(s, *brdok);
        },
        !brdok);
}

template <>
QVariantMap PostedLines<ServiceInvoiceEntry>::row(int i) const
{
    const ServiceLine &l = entry_->lines().at(i);
    return {{u"rb"_s, l.rb},
            {u"stavka"_s, l.stavka},
            {u"kolicina"_s, QVariant::fromValue(l.kolicina)},
            {u"pcena"_s, QVariant::fromValue(l.pcena)},
            {u"pvrednost"_s, QVariant::fromValue(l.pvrednost)}};
}

// Unlike the other two sessions, this one still returns its key without an open entry, with a zero
// value.
QHash<QString, Decimal> ServiceInvoiceSession::totals() const
{
    return {{u"pvred"_s, entry() ? entry()->netValue() : Decimal()}};
}

QVariantMap ServiceInvoiceSession::headerValues() const
{
    if (!entry())
        return {};
    const ServiceInvoiceHeader &h = entry()->header();
    QVariantMap v = kServiceHeader.values(h);
    v[u"rokpla"_s] = QVariant::fromValue(Decimal(h.rokpla));
    for (const QString &code : {u"brdok"_s, u"magacin"_s, u"kupdob"_s, u"banka"_s, u"mprometa"_s})
        v[code] = v.value(code).toString().trimmed();
    return v;
}

void ServiceInvoiceSession::takeHeaderValues(const QVariantMap &values)
{
    if (!entry())
        return;
    ServiceInvoiceHeader &h = entry()->header();
    QVariantMap v = typedHeader(values);
    v.remove(u"brdok"_s);  // the invoice keeps its number and warehouse
    v.remove(u"magacin"_s);
    // Zero means that no kind was chosen. A new invoice then gets 3, while a stored one with kind
    // 2 stays at 2, because h is read before the assign overwrites it. If the key is absent,
    // nothing is touched.
    if (v.contains(u"otprema"_s) && v.value(u"otprema"_s).toInt() == 0)
        v[u"otprema"_s] = isNew() ? 3 : h.otprema;
    kServiceHeader.assign(h, v);
}

QVariantMap ServiceInvoiceSession::lineValues(int i)
{
    return kServiceLine.values(entry()->lines().at(i));
}

// Reports the written index through `at`, which stays -1 when the target is negative or the change
// is refused.
data::Outcome ServiceInvoiceSession::writeLine(const QVariantMap &values, int &at)
{
    at = -1;
    const int target = lines().target();
    if (target < 0)
        return data::Outcome::givenUp();
    ServiceLineInput in;
    kServiceInput.assign(in, values);
    in.jm = in.jm.trimmed().toUpper();
    in.cenasapor = Decimal::fromVariant(values.value(u"cenasapor"_s));
    // A target equal to the size appends. addLine returns nothing and cannot refuse, so only the
    // change needs a check.
    if (target == lines().size())
        entry()->addLine(in);
    else if (!entry()->changeLine(target, in))
        return data::Outcome::givenUp();
    at = target;
    return data::Outcome::done();
}

std::unique_ptr<ServiceInvoiceSession> serviceInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok)
{
    return std::make_unique<ServiceInvoiceSession>(
        [&s, magacin, brdok] {
            return !brdok ? ServiceInvoiceEntry::openNew(s, magacin) : ServiceInvoiceEntry::openStored(s, magacin, *brdok);
        },
        !brdok);
}

}  // namespace lagerko
