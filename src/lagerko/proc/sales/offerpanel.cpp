#include "lagerko/proc/sales/offerpanel.h"

#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/invoicelines.h"

namespace lagerko {

QString OfferPanel::banner() const
{
    return expired ? QStringLiteral("ISTEKLA JE PONUDA") : QString();
}

OfferPanel offerPanel(const data::Database &db, const QString &sifrob, const QString &kupdob, const QDate &documentDate)
{
    OfferPanel p;
    if (sifrob.trimmed().isEmpty())
        return p;
    QSqlQuery line = db.exec(QStringLiteral("SELECT brdok, datum, kolicina, pcena, rabat FROM ponstav WHERE sifrob = ? AND kupdob = ? "
                                            "ORDER BY %1 LIMIT 1")
                                 .arg(db.orderBy(u"ponstav", u"sifrokup2")),
                             {sifrob.trimmed(), kupdob.trimmed()});
    if (!line.next())
        return p;
    const RowReader l(line);
    p.found = true;
    p.ponuda = l.text("brdok");
    p.datum = l.date("datum");
    p.kolicina = l.dec("kolicina", 3);
    p.cena = l.dec("pcena", 6);
    p.rabat = l.dec("rabat", 2);
    p.cenaSaRabatom = discounted(p.cena, p.rabat);

    QSqlQuery header = db.exec(QStringLiteral("SELECT datum, rokpla FROM zagpon WHERE brdok = ? ORDER BY ")
                                   + db.orderBy(u"zagpon", u"brdok"),
                               {p.ponuda});
    if (header.next() && documentDate.isValid()) {
        const RowReader h(header);
        const QDate offered = h.date("datum");
        p.expired = offered.isValid() && offered.addDays(h.integer("rokpla")) < documentDate;
    }
    return p;
}

}  // namespace lagerko
