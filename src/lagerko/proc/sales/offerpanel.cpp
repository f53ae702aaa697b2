/*
 * Finds the offer line that applies to an article and customer and judges whether the offer still
 * holds on the document's date. The line supplies the number, prices and quantity; the header,
 * found through that number, supplies the date and term for the expiry test.
 */
#include "lagerko/proc/sales/offerpanel.h"

#include "lagerko/proc/sales/documentrows.h"
#include "common/trade/invoicelines.h"

namespace lagerko {
namespace {

// The offer line and header the panel reads.
struct OfferLine {
    QString brdok;
    QDate datum;
    Decimal kolicina, pcena, rabat;
};
const data::FieldMap<OfferLine> kOfferLine{
    {QStringLiteral("brdok"), &OfferLine::brdok},         {QStringLiteral("datum"), &OfferLine::datum},
    {QStringLiteral("kolicina"), &OfferLine::kolicina, 3}, {QStringLiteral("pcena"), &OfferLine::pcena, 6},
    {QStringLiteral("rabat"), &OfferLine::rabat, 2},
};
struct OfferHeader {
    QDate datum;
    int rokpla = 0;
};
const data::FieldMap<OfferHeader> kOfferHeader{
    {QStringLiteral("datum"), &OfferHeader::datum},
    {QStringLiteral("rokpla"), &OfferHeader::rokpla},
};

}  // namespace

QString OfferPanel::banner() const
{
    return expired ? QStringLiteral("ISTEKLA JE PONUDA") : QString();
}

OfferPanel offerPanel(const data::Database &db, const QString &sifrob, const QString &kupdob, const QDate &documentDate)
{
    OfferPanel p;
    if (sifrob.trimmed().isEmpty())
        return p;
    // The order of sifrokup2 decides which line counts as the newest, since only the first row is
    // read.
    const std::optional<OfferLine> l = kOfferLine.first(
        db,
        QStringLiteral("SELECT * FROM ponstav WHERE sifrob = ? AND kupdob = ? ORDER BY %1 LIMIT 1").arg(db.orderBy(u"ponstav", u"sifrokup2")),
        {sifrob.trimmed(), kupdob.trimmed()});
    if (!l)
        return p;
    p.found = true;
    p.ponuda = l->brdok;
    p.datum = l->datum;
    p.kolicina = l->kolicina;
    p.cena = l->pcena;
    p.rabat = l->rabat;
    // A price of 200 with a discount of 10 gives 180.
    p.cenaSaRabatom = discounted(p.cena, p.rabat);

    const std::optional<OfferHeader> h = kOfferHeader.first(
        db, QStringLiteral("SELECT * FROM zagpon WHERE brdok = ? ORDER BY ") + db.orderBy(u"zagpon", u"brdok"), {p.ponuda});
    // The last day of the term still counts: an offer of 1 March with rokpla 10 runs to 11 March,
    // so a document of 11 March is in time and one of 12 March finds it expired. Without a valid
    // document date nothing expires.
    if (h && documentDate.isValid())
        p.expired = h->datum.isValid() && h->datum.addDays(h->rokpla) < documentDate;
    return p;
}

}  // namespace lagerko
