/*
 * Ties the members of a work order and of its detail rows to the names of the fields that store
 * them, so that a row can be read or written by going through a list instead of naming each
 * member. Each function builds its table on the first call, in a function-local static, and hands
 * out a reference to that one const object from then on, so callers share it. The damage map is
 * built from the toggle list, which keeps the two in step. The order number of a detail row is in
 * none of the detail maps and has to be supplied beside them.
 */
#include "zuzaro/proc/workorders/workorder.h"

namespace zuzaro {

// Every member of OrderHeader has its entry, those that no screen shows included. A member added
// to the struct without one here would have no field tied to it.
const data::FieldMap<OrderHeader> &orderHeaderFields()
{
    using H = OrderHeader;
    // The third value is the number of decimals and stands on the Decimal members only: 2 for the
    // amounts, 4 for kurs, since a rate such as 117.1234 needs all four. Texts, dates and ints
    // take none.
    static const data::FieldMap<H> map{
        {QStringLiteral("broj"), &H::broj},           {QStringLiteral("datum"), &H::datum},
        {QStringLiteral("vreme"), &H::vreme},         {QStringLiteral("doterao"), &H::doterao},
        {QStringLiteral("preuzeo"), &H::preuzeo},     {QStringLiteral("tel1"), &H::tel1},
        {QStringLiteral("tel2"), &H::tel2},           {QStringLiteral("km"), &H::km},
        {QStringLiteral("gorivo"), &H::gorivo},       {QStringLiteral("vozilo"), &H::vozilo},
        {QStringLiteral("imevlas"), &H::imevlas},     {QStringLiteral("registra"), &H::registra},
        {QStringLiteral("registra1"), &H::registra1}, {QStringLiteral("sasija"), &H::sasija},
        {QStringLiteral("marka"), &H::marka},         {QStringLiteral("tip"), &H::tip},
        {QStringLiteral("kupdob"), &H::kupdob},       {QStringLiteral("datodl"), &H::datodl},
        {QStringLiteral("vreodl"), &H::vreodl},       {QStringLiteral("datsta"), &H::datsta},
        {QStringLiteral("valuta"), &H::valuta},       {QStringLiteral("zavrsen"), &H::zavrsen},
        {QStringLiteral("dalipdv"), &H::dalipdv},     {QStringLiteral("usluge"), &H::usluge, 2},
        {QStringLiteral("materijal"), &H::materijal, 2}, {QStringLiteral("porez"), &H::porez, 2},
        {QStringLiteral("ukupno"), &H::ukupno, 2},    {QStringLiteral("kurs"), &H::kurs, 4},
        {QStringLiteral("napomena"), &H::napomena},   {QStringLiteral("zuzaro"), &H::zuzaro},
        {QStringLiteral("kampa"), &H::kampa},         {QStringLiteral("pocgar"), &H::pocgar},
        {QStringLiteral("trosop"), &H::trosop},       {QStringLiteral("faktura"), &H::faktura},
        {QStringLiteral("racun"), &H::racun},         {QStringLiteral("fakturisano"), &H::fakturisano},
        {QStringLiteral("stampan"), &H::stampan},     {QStringLiteral("oznaka"), &H::oznaka},
    };
    return map;
}

// Quantities have three decimals, so 0.125 of a unit can be held, while the prices and the rebate
// have two.
const data::FieldMap<MaterialLine> &materialLineFields()
{
    using L = MaterialLine;
    static const data::FieldMap<L> map{
        {QStringLiteral("sifra"), &L::sifra},       {QStringLiteral("naziv"), &L::naziv},
        {QStringLiteral("jm"), &L::jm},             {QStringLiteral("kolicina"), &L::kolicina, 3},
        {QStringLiteral("ncena"), &L::ncena, 2},    {QStringLiteral("pcena"), &L::pcena, 2},
        {QStringLiteral("rabat"), &L::rabat, 2},    {QStringLiteral("datum"), &L::datum},
        {QStringLiteral("npcena"), &L::npcena, 2},
    };
    return map;
}

// The hours here have two decimals, enough for a quarter hour as 0.25; the worked hours of
// WorkerLine have four.
const data::FieldMap<ServiceLine> &serviceLineFields()
{
    using L = ServiceLine;
    static const data::FieldMap<L> map{
        {QStringLiteral("opis"), &L::opis},       {QStringLiteral("cena"), &L::cena, 2},
        {QStringLiteral("ncena"), &L::ncena, 2},  {QStringLiteral("sifra"), &L::sifra},
        {QStringLiteral("sati"), &L::sati, 2},    {QStringLiteral("jm"), &L::jm},
    };
    return map;
}

// Worked time has four decimals because minutes seldom divide evenly: 20 minutes are 0.3333 hours,
// and three such entries give 0.9999, where two decimals would give 0.99. The percentage has three
// decimals here but two in payShareFields, so 12.345 fits this table and not that one.
const data::FieldMap<WorkerLine> &workerLineFields()
{
    using L = WorkerLine;
    static const data::FieldMap<L> map{
        {QStringLiteral("sifrad"), &L::sifrad},       {QStringLiteral("datum1"), &L::datum1},
        {QStringLiteral("vreme1"), &L::vreme1},       {QStringLiteral("datum2"), &L::datum2},
        {QStringLiteral("vreme2"), &L::vreme2},       {QStringLiteral("ime"), &L::ime},
        {QStringLiteral("prezime"), &L::prezime},     {QStringLiteral("ukuvreme"), &L::ukuvreme, 4},
        {QStringLiteral("procenat"), &L::procenat, 3}, {QStringLiteral("iznos"), &L::iznos, 2},
    };
    return map;
}

// The pointer to member lets one loop reach any flag: for the entry of krov, damage.*t.member is
// damage.krov. Four entries share the caption "Prozor", so a toggle must be told apart by its
// field or member, not by its caption. The order counts too, as bodyDamageFields takes its entries
// over in it.
const QList<DamageToggle> &damageToggles()
{
    using D = BodyDamage;
    static const QList<DamageToggle> toggles{
        {&D::pbranik, QStringLiteral("pbranik"), QStringLiteral("Prednji branik")},
        {&D::pvezlim, QStringLiteral("pvezlim"), QStringLiteral("Prednji vezni lim")},
        {&D::phauba, QStringLiteral("phauba"), QStringLiteral("Prednja hauba")},
        {&D::pvetrobran, QStringLiteral("pvetrobran"), QStringLiteral("Prednji vetrobran")},
        {&D::krov, QStringLiteral("krov"), QStringLiteral("Krov")},
        {&D::zvetrobran, QStringLiteral("zvetrobran"), QStringLiteral("Zadnji vetrobran")},
        {&D::zhauba, QStringLiteral("zhauba"), QStringLiteral("Zadnja hauba")},
        {&D::zvezlim, QStringLiteral("zvezlim"), QStringLiteral("Zadnji vezni lim")},
        {&D::zbranik, QStringLiteral("zbranik"), QStringLiteral("Zadnji branik")},
        {&D::plfar, QStringLiteral("plfar"), QStringLiteral("PL far")},
        {&D::plvrata, QStringLiteral("plvrata"), QStringLiteral("Prednaj leva vrata")},
        {&D::zlvrata, QStringLiteral("zlvrata"), QStringLiteral("Zadnja leva vrata")},
        {&D::zlstop, QStringLiteral("zlstop"), QStringLiteral("ZL \u0161top")},
        {&D::plprozor, QStringLiteral("plprozor"), QStringLiteral("Prozor")},
        {&D::zlprozor, QStringLiteral("zlprozor"), QStringLiteral("Prozor")},
        {&D::pdvrata, QStringLiteral("pdvrata"), QStringLiteral("Prednja desna vrata")},
        {&D::pdfar, QStringLiteral("pdfar"), QStringLiteral("PD far")},
        {&D::zdvrata, QStringLiteral("zdvrata"), QStringLiteral("Zadnja desna vrata")},
        {&D::zdstop, QStringLiteral("zdstop"), QStringLiteral("ZD \u0161top")},
        {&D::pdprozor, QStringLiteral("pdprozor"), QStringLiteral("Prozor")},
        {&D::zdprozor, QStringLiteral("zdprozor"), QStringLiteral("Prozor")},
    };
    return toggles;
}

const data::FieldMap<BodyDamage> &bodyDamageFields()
{
    using D = BodyDamage;
    // The lambda runs once, while the static is being initialised. Calling damageToggles() inside
    // it builds the toggle list if need be, so it does not matter which of the two functions is
    // called first.
    static const data::FieldMap<D> map = [] {
        QList<data::FieldMap<D>::Entry> entries;
        // A toggle added to the list gets its field here without a second edit.
        for (const DamageToggle &t : damageToggles())
            entries.append({t.field, t.member});
        // The tyres and audio are texts, and a DamageToggle can point only to an int, so they are
        // added by hand. With the 21 toggles before them the map has 26 entries.
        entries.append({QStringLiteral("plguma"), &D::plguma});
        entries.append({QStringLiteral("zlguma"), &D::zlguma});
        entries.append({QStringLiteral("pdguma"), &D::pdguma});
        entries.append({QStringLiteral("zdguma"), &D::zdguma});
        entries.append({QStringLiteral("audio"), &D::audio});
        return data::FieldMap<D>(std::move(entries));
    }();
    return map;
}

const data::FieldMap<Complaint> &complaintFields()
{
    // The outer braces are the list of entries, the inner ones its single entry.
    static const data::FieldMap<Complaint> map{{QStringLiteral("opis"), &Complaint::opis}};
    return map;
}

// These rows have to be mapped in full although no screen shows them, since a member left out
// would not travel with the order.
const data::FieldMap<PayShare> &payShareFields()
{
    using P = PayShare;
    static const data::FieldMap<P> map{
        {QStringLiteral("sifrad"), &P::sifrad},        {QStringLiteral("ime"), &P::ime},
        {QStringLiteral("prezime"), &P::prezime},      {QStringLiteral("ukuvreme"), &P::ukuvreme, 4},
        {QStringLiteral("procvre"), &P::procvre, 4},   {QStringLiteral("iznosod"), &P::iznosod, 2},
        {QStringLiteral("procenat"), &P::procenat, 2}, {QStringLiteral("plata"), &P::plata, 2},
    };
    return map;
}

}  // namespace zuzaro
