/*
 * Turns a stored offer into the values and rows of a printed form, and passes offers on to the
 * line export. offerPrint reads the offer from the database, so unsaved changes in an entry do not
 * appear. The kind of print and the currency together decide whether prices are shown before or
 * after the rebate, and that one choice governs both the rows and the totals. Totals are given
 * twice, as calculated and multiplied by koef.
 */
#include "lagerko/proc/offers/offerprints.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/pictures.h"
#include "lagerko/proc/offers/offer.h"
#include "lagerko/proc/sales/lineexport.h"

#include <QDir>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The picture of a line: the article's in the picture folder, else that
// folder's "bk.jpg".
QString picture(const Settings &settings, const QString &sifrob)
{
    const QString found = velikaSlika(settings, sifrob);
    if (!found.isEmpty())
        return found;
    // Empty when no picture folder is set. Otherwise the path is returned without checking that
    // the file is there.
    return settings.slike.trimmed().isEmpty() ? QString() : QDir(settings.folder(settings.slike)).filePath(u"bk.jpg"_s);
}

}  // namespace

QString offerPrintLayout(OfferPrint print)
{
    switch (print) {
    case OfferPrint::Ponuda: return u"ponude"_s;
    case OfferPrint::Predracun: return u"predracun"_s;
    // Leaves the switch for the return below, which thus serves the picture form.
    case OfferPrint::Slike: break;
    }
    return u"ponudes1"_s;
}

PrintData offerPrint(const Session &s, const QString &brdok, OfferPrint print, OfferCurrency currency)
{
    PrintData p;
    const data::Database &db = s.db();
    const std::optional<Offer> o = loadOffer(db, brdok);
    // An offer that is not found prints as an empty form with its number. The switches are blanked
    // because their default D would make the form charge VAT.
    const OfferHeader h = o ? o->header : OfferHeader{.brdok = brdok.trimmed(), .obrpor = QString(), .razduz = QString()};
    const QList<OfferLine> lines = o ? o->lines : QList<OfferLine>();
    // At a rate of 117 a price of 10 prints as 1170 in dinars; in euros the factor 1 leaves it at
    // 10.
    const Decimal koef = currency == OfferCurrency::Din ? h.euro : Decimal(1);
    // the dinar offer and pro-forma show the prices after the rebate
    const bool net = currency == OfferCurrency::Din && print != OfferPrint::Slike;

    const QString r1 = h.r1.trimmed().toUpper();
    p.values = {{u"brdok"_s, h.brdok},     {u"magacin"_s, h.magacin}, {u"datum"_s, h.datum},
                {u"valuta"_s, h.valuta},   {u"rokpla"_s, h.rokpla},   {u"mobrpor"_s, h.obrpor},
                {u"r1"_s, h.r1},           {u"olir1"_s, r1 == u"D" ? u"R-1"_s : u"  "_s},
                {u"koef"_s, dec(koef)},    {u"sifkupdob"_s, h.kupdob},
                {u"novac"_s, currency == OfferCurrency::Din ? u"DIN"_s : u"EUR"_s},
                {u"naslov"_s, print == OfferPrint::Predracun ? u"PREDRAČUN"_s : u"PONUDA"_s},
                {u"slike"_s, print == OfferPrint::Slike}};
    // Customer details come from the partner register as it is now, not from the nazkom saved with
    // the offer. A blank or unknown code leaves them empty.
    const Partner c = h.kupdob.trimmed().isEmpty() ? Partner{} : findPartner(db, h.kupdob).record().value_or(Partner{});
    p.values.insert(QVariantMap{{u"nazkupdob"_s, c.naziv}, {u"adrkupdob"_s, c.adresa}, {u"meskupdob"_s, c.mesto},
                                {u"telkupdob"_s, c.tel1},  {u"matkupdob"_s, c.maticni}, {u"zirkupdob"_s, c.ziro}});
    if (print != OfferPrint::Slike)
        p.values.insert(u"naz1kupdob"_s, c.naziv1);

    Decimal gross;  // sum of kolicina x pcena
    for (const OfferLine &l : lines) {
        // For 2 pieces at 100 with a 10 % rebate, value is 180 when net and 200 otherwise; gross
        // grows by 200 either way.
        const Decimal value = net ? l.kolicina * discounted(l.pcena, l.rabat) : l.kolicina * l.pcena;
        gross += l.kolicina * l.pcena;
        // ncena, npcena and pvrednost are passed as 0, so the purchase prices of the offer do not
        // reach the layout. iznos is rounded only after the conversion: 3 at 0.333 with a factor
        // of 117 gives 116.88, while rounding first would give 117.00.
        QVariantMap row{{u"rb"_s, l.rb},
                        {u"brdok"_s, h.brdok},
                        {u"naziv"_s, l.naziv},
                        {u"sifrar"_s, QString()},
                        {u"sifrob"_s, l.sifrob},
                        {u"magacin"_s, h.magacin},
                        {u"datum"_s, l.datum},
                        {u"kupdob"_s, l.kupdob},
                        {u"kolicina"_s, dec(l.kolicina)},
                        {u"ncena"_s, dec(Decimal())},
                        {u"tarifa"_s, l.tarifa},
                        {u"marza"_s, dec(l.marza)},
                        {u"rabat"_s, dec(l.rabat)},
                        {u"npcena"_s, dec(Decimal())},
                        {u"pcena"_s, dec(l.pcena)},
                        {u"stopa"_s, dec(l.stopa)},
                        {u"porez"_s, dec(l.porez)},
                        {u"euro"_s, dec(l.euro)},
                        {u"obrpor"_s, l.obrpor},
                        {u"zavtros"_s, dec(l.zavtros)},
                        {u"jm"_s, l.jm},
                        {u"cenasapor"_s, dec(l.cenasapor)},
                        {u"pvrednost"_s, dec(Decimal())},
                        {u"razduz"_s, QString()},
                        {u"kod"_s, QString()},
                        {u"cena"_s, dec((net ? discounted(l.pcena, l.rabat) : l.pcena) * koef)},
                        {u"iznos"_s, dec((value * koef).rounded(2))}};
        row.insert(u"lokacija"_s, print == OfferPrint::Slike ? picture(s.settings, l.sifrob) : QString());
        p.rows << row;
    }

    // one arithmetic with the entry: the VAT on the discounted price, the value its pvred
    const LineTotals t = offerTotals(lines, h.obrpor);
    // Net prices already contain the rebate, so the sum is the discounted base and srab is 0;
    // otherwise the form starts from gross and shows the rebate apart. VAT and final total are the
    // same in both cases.
    const Decimal spvre = net ? t.amounts.osnovica : gross.rounded(2);
    const Decimal srab = net ? Decimal() : t.rabat;
    const Decimal spor = t.porez;
    const Decimal suku = t.prodajna;
    // Each converted total is rounded by itself, so they may not add up to the cent. With a factor
    // of 1.3, 1.01 and 0.21 become 1.31 and 0.27, but their sum 1.22 becomes 1.59.
    p.values.insert(QVariantMap{{u"spvre"_s, dec(spvre)},
                                {u"srab"_s, dec(srab)},
                                {u"spor"_s, dec(spor)},
                                {u"suku"_s, dec(suku)},
                                {u"kspvre"_s, dec((spvre * koef).rounded(2))},
                                {u"ksrab"_s, dec((srab * koef).rounded(2))},
                                {u"kspor"_s, dec((spor * koef).rounded(2))},
                                {u"ksuku"_s, dec((suku * koef).rounded(2))},
                                {u"pdv"_s, offerChargesVat(h.obrpor)},
                                {u"rabati"_s, !net},
                                {u"slovima"_s, core::slovima(suku * koef)}});
    return p;
}

QString exportOffer(Session &s, const QString &brdok)
{
    const std::optional<OfferHeader> h = offerHeader(s.db(), brdok);
    // The export needs the warehouse, which only the header knows; for an unknown number an empty
    // one is passed on.
    return exportOfferLines(s, h ? h->magacin : QString(), brdok);
}

}  // namespace lagerko
