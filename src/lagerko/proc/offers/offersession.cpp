/*
 * Carries one offer through its entry: opening fills a fresh header or claims and loads the stored
 * offer, edits stay in memory, and saving hands everything to saveOffer. The lines being edited
 * live in lines_, so offer_.lines agrees with them for certain only just after opening or a save.
 * A header change does not touch lines already entered until reprice() works them out again.
 */
#include "lagerko/proc/offers/offersession.h"

#include "common/data/fieldmap.h"
#include "lagerko/proc/sales/salessessions.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// Wraps a Decimal whole, so the line values carry no rounding through text or double.
QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The header boxes by the fields they show.
const data::FieldMap<OfferHeader> kHeaderBoxes{
    {u"brdok"_s, &OfferHeader::brdok},   {u"magacin"_s, &OfferHeader::magacin}, {u"datum"_s, &OfferHeader::datum},
    {u"valuta"_s, &OfferHeader::valuta}, {u"kupdob"_s, &OfferHeader::kupdob},   {u"nazkupdob"_s, &OfferHeader::nazkom},
    {u"euro"_s, &OfferHeader::euro, 2},  {u"obrpor"_s, &OfferHeader::obrpor},   {u"izjava"_s, &OfferHeader::izjava},
    {u"datizj"_s, &OfferHeader::datizj}, {u"razduz"_s, &OfferHeader::razduz},
};

}  // namespace

// isNew_ reads the member brdok_, not the moved-from parameter, and so must stay declared after
// it. A number of blanks only counts as new.
OfferSession::OfferSession(Session &s, QString magacin, QString brdok, QString proposed)
    : EntrySession(s), magacin_(std::move(magacin)), brdok_(std::move(brdok)), proposed_(std::move(proposed)),
      isNew_(brdok_.trimmed().isEmpty()), lines_(goodsLineRow)
{
}

data::Outcome OfferSession::openDocument()
{
    if (isNew_) {
        OfferHeader &h = offer_.header;
        h.brdok = proposed_.trimmed();
        h.magacin = magacin_.trimmed();
        h.datum = h.valuta = h.datizj = QDate::currentDate();
        h.euro = s_.m.kurs.rounded(2);
        h.r1 = u"D"_s;
        s_.m.brpon = h.brdok;
        lines_.load({});
        return data::Outcome::done();
    }
    // The claim comes before the read, so what is loaded is already held by this entry; a failed
    // claim goes back to the caller unchanged.
    if (data::Outcome claimed = claim(u"zagpon"_s, QString(), brdok_.trimmed()); !claimed.isDone())
        return claimed;
    std::optional<Offer> o = loadOffer(s_.db(), brdok_);
    if (!o)
        return data::Outcome::refused(u"Ponuda %1 ne postoji!"_s.arg(brdok_.trimmed()));
    offer_ = std::move(*o);
    s_.m.brpon = offer_.header.brdok;
    lines_.load(offer_.lines);
    return data::Outcome::done();
}

data::Outcome OfferSession::saveDocument()
{
    // The buffer has the current lines; without this copy the save would write those from the
    // opening.
    offer_.lines = lines_.lines();
    const SavedOffer saved = saveOffer(s_, offer_, isNew_);
    if (!saved.written)
        return data::Outcome::givenUp();  // the procedure told the user
    // The number written may differ from the one proposed, so the header takes it too and number()
    // agrees with savedNumber().
    saved_ = saved.brdok;
    offer_.header.brdok = saved.brdok;
    return data::Outcome::done();
}

// Works on a copy of the lines and loads it back whole. Opening uses load() as well, so the change
// is marked separately here.
void OfferSession::reprice()
{
    QList<OfferLine> lines = lines_.lines();
    repriceOfferLines(lines, offer_.header);
    lines_.load(lines);
    markLinesChanged();
}

// Summed afresh from the buffer at each call, so unsaved lines count.
QHash<QString, core::Decimal> OfferSession::totals() const
{
    const LineTotals t = offerTotals(lines_.lines(), offer_.header.obrpor);
    return {{u"snvre"_s, t.nabavna}, {u"srab"_s, t.rabat}, {u"spvre"_s, t.prodajna}, {u"spor"_s, t.porez}, {u"smarza"_s, t.marza}};
}

QVariantMap OfferSession::headerValues() const
{
    return kHeaderBoxes.values(offer_.header);
}

// Takes just the fields present in the map, and passes over brdok so that a box cannot renumber
// the offer. The codes are tidied afterwards in any case: " k12 " becomes "K12".
void OfferSession::takeHeaderValues(const QVariantMap &values)
{
    OfferHeader &h = offer_.header;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key() != u"brdok")
            kHeaderBoxes.setValue(h, it.key(), it.value());
    h.kupdob = h.kupdob.trimmed().toUpper();
    // Done after the loop, so a name sent along with an empty customer code is cleared too.
    if (h.kupdob.isEmpty())
        h.nazkom.clear();
    h.obrpor = h.obrpor.trimmed().toUpper();
    h.razduz = h.razduz.trimmed().toUpper();
}

// i must be a valid index of the buffer; it is not checked here.
QVariantMap OfferSession::lineValues(int i)
{
    const OfferLine &l = lines_.lines().at(i);
    return {{u"sifrob"_s, l.sifrob}, {u"naziv"_s, l.naziv},          {u"jm"_s, l.jm},
            {u"tarifa"_s, l.tarifa}, {u"stopa"_s, dec(l.stopa)},     {u"kolicina"_s, dec(l.kolicina)},
            {u"npcena"_s, dec(l.npcena)}, {u"pcena"_s, dec(l.pcena)}, {u"rabat"_s, dec(l.rabat)},
            {u"cenasapor"_s, dec(l.cenasapor)}};
}

// Reports done even when offerLine gives no line; at then stays -1, and otherwise holds the
// position the buffer gave.
data::Outcome OfferSession::writeLine(const QVariantMap &values, int &at)
{
    at = -1;
    const auto number = [&values](const char *name) { return Decimal::fromVariant(values.value(QString::fromLatin1(name))); };
    const auto text = [&values](const char *name) { return values.value(QString::fromLatin1(name)).toString().trimmed(); };
    LineInput in{text("sifrob").toUpper(), text("naziv"), text("jm"), text("tarifa"), number("kolicina"), number("ncena"),
                 number("npcena"), number("pcena"), number("rabat"), number("stopa"), {}};
    // Left at its initial value unless the caller sent the field.
    if (values.contains(u"cenasapor"_s))
        in.cenasapor = number("cenasapor");
    if (std::optional<OfferLine> l = offerLine(offer_.header, in))
        at = lines_.commit(std::move(*l));
    return data::Outcome::done();
}

}  // namespace lagerko
