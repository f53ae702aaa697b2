/*
 * Converts between the boxes of the costing forms and the structs that are saved. A line's boxes
 * arrive as a map by field name, costingLineEntry turns them into an entry, and costingLine rounds
 * that into a line ready to store. The header travels out through costingHeaderValues and back
 * through takeCostingHeader. Its class amounts are handled apart from the field map because they
 * sit in one array.
 */
#include "lagerko/proc/receipts/costingline.h"

#include "common/data/fieldmap.h"

namespace lagerko {

std::optional<CostingLine> costingLine(const CostingHeader &h, const CostingLineEntry &e)
{
    // A code of blanks alone counts as no article. The committed line keeps rb at 0, since nothing
    // here numbers it.
    if (e.sifrob.trimmed().isEmpty())
        return std::nullopt;
    const LinePrices &p = e.prices;
    CostingLine l;
    l.sifrob = e.sifrob.trimmed();
    l.naziv = e.naziv.trimmed();
    l.jm = e.jm.trimmed();
    l.kolicina = p.kolicina.rounded(3);
    l.dobcen = p.dobcen.rounded(2);
    l.rabat = p.rabat.rounded(2);
    l.zavtros = p.zavtros.rounded(2);
    l.ncena = p.ncena.rounded(5);
    // The margin, like porez below, is worked out from the unrounded boxes and rounded once, so
    // the rounding of another field does not carry into it.
    l.marza = committedMargin(p).rounded(2);
    l.pcena = p.pcena.rounded(5);
    // Import and older costings store zero here whatever the box held; ceneur below is the
    // reverse, zero for a domestic costing.
    l.mpcena = h.kind == CostingKind::Domestic ? p.mpcena.rounded(2) : Decimal();
    l.tarifa = e.tarifa.trimmed();
    l.stopa = e.stopa.rounded(2);
    // The VAT is taken out of ncena, not added to it: at 20 %, an ncena of 120 contains 120 x 20 /
    // 120 = 20.
    l.porez = trade::vatContained(p.ncena, e.stopa).rounded(2);
    l.euro = h.euro.rounded(4);
    l.dolar = h.dolar.rounded(4);
    l.ceneur = h.kind == CostingKind::Domestic ? Decimal() : p.ceneur.rounded(5);
    return l;
}

namespace {

// kind, uvoz, zakljucan and knjizen have no entry, so the boxes neither show nor change them.
const data::FieldMap<CostingHeader> kCostingHeader{
    {QStringLiteral("magacin"), &CostingHeader::magacin}, {QStringLiteral("brdok"), &CostingHeader::brdok},
    {QStringLiteral("datum"), &CostingHeader::datum},     {QStringLiteral("valuta"), &CostingHeader::valuta},
    {QStringLiteral("datrac"), &CostingHeader::datrac},   {QStringLiteral("kupdob"), &CostingHeader::kupdob},
    {QStringLiteral("nazdob"), &CostingHeader::nazdob},   {QStringLiteral("brdoki"), &CostingHeader::brdoki},
    {QStringLiteral("euro"), &CostingHeader::euro},       {QStringLiteral("dolar"), &CostingHeader::dolar},
    {QStringLiteral("carinski"), &CostingHeader::carinski},
    {QStringLiteral("dobavljac"), &CostingHeader::dobavljac}, {QStringLiteral("zavisni"), &CostingHeader::zavisni},
};

const data::FieldMap<CostingLine> kCostingLine{
    {QStringLiteral("rb"), &CostingLine::rb},           {QStringLiteral("sifrob"), &CostingLine::sifrob},
    {QStringLiteral("naziv"), &CostingLine::naziv},     {QStringLiteral("jm"), &CostingLine::jm},
    {QStringLiteral("kolicina"), &CostingLine::kolicina}, {QStringLiteral("dobcen"), &CostingLine::dobcen},
    {QStringLiteral("rabat"), &CostingLine::rabat},     {QStringLiteral("zavtros"), &CostingLine::zavtros},
    {QStringLiteral("ncena"), &CostingLine::ncena},     {QStringLiteral("marza"), &CostingLine::marza},
    {QStringLiteral("pcena"), &CostingLine::pcena},     {QStringLiteral("mpcena"), &CostingLine::mpcena},
    {QStringLiteral("tarifa"), &CostingLine::tarifa},   {QStringLiteral("stopa"), &CostingLine::stopa},
    {QStringLiteral("porez"), &CostingLine::porez},     {QStringLiteral("euro"), &CostingLine::euro},
    {QStringLiteral("dolar"), &CostingLine::dolar},     {QStringLiteral("ceneur"), &CostingLine::ceneur},
};

const data::FieldMap<CostingLineEntry> kLineEntry{
    {QStringLiteral("sifrob"), &CostingLineEntry::sifrob}, {QStringLiteral("naziv"), &CostingLineEntry::naziv},
    {QStringLiteral("jm"), &CostingLineEntry::jm},         {QStringLiteral("tarifa"), &CostingLineEntry::tarifa},
    {QStringLiteral("stopa"), &CostingLineEntry::stopa},
};

const data::FieldMap<LinePrices> kPrices{
    {QStringLiteral("kolicina"), &LinePrices::kolicina}, {QStringLiteral("ceneur"), &LinePrices::ceneur},
    {QStringLiteral("dobcen"), &LinePrices::dobcen},     {QStringLiteral("rabat"), &LinePrices::rabat},
    {QStringLiteral("fakcena"), &LinePrices::fakcena},   {QStringLiteral("zavtros"), &LinePrices::zavtros},
    {QStringLiteral("ncena"), &LinePrices::ncena},       {QStringLiteral("marza"), &LinePrices::marza},
    {QStringLiteral("mpcena"), &LinePrices::mpcena},     {QStringLiteral("pcena"), &LinePrices::pcena},
};

// Has to name every ClassBox: one left out would be neither handed to the form nor taken back from
// it.
constexpr ClassBox kEveryClass[] = {
    ClassBox::zo0,  ClassBox::zo5,  ClassBox::zo8,  ClassBox::zo18, ClassBox::zp5,   ClassBox::zp8,  ClassBox::zp18,
    ClassBox::zto0, ClassBox::zto18, ClassBox::ztp18, ClassBox::io0, ClassBox::io5,  ClassBox::io8,  ClassBox::io18,
    ClassBox::ip5,  ClassBox::ip8,  ClassBox::ip18, ClassBox::ito0, ClassBox::ito18, ClassBox::itp18,
};

}  // namespace

QVariantMap costingHeaderValues(const CostingHeader &h)
{
    QVariantMap v = kCostingHeader.values(h);
    for (ClassBox b : kEveryClass)
        v.insert(classField(b), QVariant::fromValue(h.amount(b)));
    v.insert(QStringLiteral("pdv"), QVariant::fromValue(h.pdv()));
    v.insert(QStringLiteral("koef"), QVariant::fromValue(h.uvecanje()));
    return v;
}

void takeCostingHeader(CostingHeader &h, QVariantMap values)
{
    // The key is fixed while the costing is open, and the two sums follow from the class boxes, so
    // none of the four is taken from the form. The map is this function's own copy, so the
    // caller's keeps its keys.
    for (const char *key : {"magacin", "brdok", "dobavljac", "zavisni"})
        values.remove(QString::fromLatin1(key));
    kCostingHeader.assign(h, values);
    bool classes = false;
    for (ClassBox b : kEveryClass)
        if (auto it = values.constFind(classField(b)); it != values.cend()) {
            // Stored directly and not through leaveClassBox, which would propose the VAT again and
            // overwrite one typed by hand. With zo5 at 100 and zp5 typed as 4, zp5 stays 4. Boxes
            // absent from the map keep their amounts.
            h.iznosi[static_cast<int>(b)] = Decimal::fromVariant(*it);
            classes = true;
        }
    // Without a single class amount in the map the sums stay as they are, so an invoice amount
    // stored without classes is not replaced by a sum of empty boxes.
    if (classes)
        h.sumClasses();
}

QVariantMap costingLineValues(const CostingLine &l)
{
    return kCostingLine.values(l);
}

CostingLineEntry costingLineEntry(const QVariantMap &values)
{
    CostingLineEntry e;
    // One flat map feeds both the entry and its nested prices, so a field name may appear in only
    // one of the two field maps.
    kLineEntry.assign(e, values);
    kPrices.assign(e.prices, values);
    return e;
}

QHash<QString, Decimal> receiptTotalValues(const CostingTotals &t)
{
    return {{QStringLiteral("snvre"), t.snvre}, {QStringLiteral("srab"), t.srab}, {QStringLiteral("smar"), t.smar},
            {QStringLiteral("spvre"), t.spvre}};
}

}  // namespace lagerko
