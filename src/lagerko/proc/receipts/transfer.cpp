#include "lagerko/proc/receipts/transfer.h"

namespace lagerko {

std::optional<TransferLine> transferLine(const TransferEntry &e)
{
    if (e.sifrob.trimmed().isEmpty())
        return std::nullopt;
    TransferLine l;
    l.sifrob = e.sifrob.trimmed();
    l.naziv = e.naziv.trimmed();
    l.jm = e.jm.trimmed();
    l.kolicina = e.kolicina.rounded(3);
    l.ncena = e.ncena.rounded(5);
    LinePrices p;
    p.ncena = e.ncena;
    p.pcena = e.pcena;
    l.marza = committedMargin(p).rounded(2);
    l.pcena = e.pcena.rounded(5);
    l.tarifa = e.tarifa.trimmed();
    l.stopa = e.stopa.rounded(2);
    l.porez = vatContained(e.ncena, e.stopa).rounded(2);
    return l;
}

namespace {

QVariant decimal(const Decimal &d)
{
    return QVariant::fromValue(d);
}

QString text(const QVariantMap &v, const QString &name)
{
    return v.value(name).toString().trimmed();
}

Decimal number(const QVariantMap &v, const QString &name)
{
    return Decimal::fromVariant(v.value(name));
}

}  // namespace

QVariantMap transferHeaderValues(const TransferHeader &h)
{
    return {{QStringLiteral("magacin"), h.magacin},   {QStringLiteral("brdok"), h.brdok},
            {QStringLiteral("magacinz"), h.magacinz}, {QStringLiteral("datum"), h.datum},
            {QStringLiteral("valuta"), h.valuta},     {QStringLiteral("datrac"), h.datrac},
            {QStringLiteral("kupdob"), h.kupdob},     {QStringLiteral("nazdob"), h.nazdob},
            {QStringLiteral("brdoki"), h.brdoki},     {QStringLiteral("zavisni"), decimal(h.zavisni)}};
}

void takeTransferHeader(TransferHeader &h, const QVariantMap &v)
{
    h.magacinz = text(v, QStringLiteral("magacinz"));
    h.datum = v.value(QStringLiteral("datum")).toDate();
    h.valuta = v.value(QStringLiteral("valuta")).toDate();
    h.datrac = v.value(QStringLiteral("datrac")).toDate();
    h.kupdob = text(v, QStringLiteral("kupdob"));
    h.nazdob = text(v, QStringLiteral("nazdob"));
    h.brdoki = text(v, QStringLiteral("brdoki"));
    h.zavisni = number(v, QStringLiteral("zavisni"));
}

QVariantMap transferLineValues(const TransferLine &l)
{
    return {{QStringLiteral("rb"), l.rb},
            {QStringLiteral("sifrob"), l.sifrob},
            {QStringLiteral("naziv"), l.naziv},
            {QStringLiteral("jm"), l.jm},
            {QStringLiteral("kolicina"), decimal(l.kolicina)},
            {QStringLiteral("ncena"), decimal(l.ncena)},
            {QStringLiteral("marza"), decimal(l.marza)},
            {QStringLiteral("pcena"), decimal(l.pcena)},
            {QStringLiteral("tarifa"), l.tarifa},
            {QStringLiteral("stopa"), decimal(l.stopa)},
            {QStringLiteral("porez"), decimal(l.porez)}};
}

TransferEntry transferEntry(const QVariantMap &v)
{
    return {text(v, QStringLiteral("sifrob")), v.value(QStringLiteral("naziv")).toString(),
            v.value(QStringLiteral("jm")).toString(), text(v, QStringLiteral("tarifa")), number(v, QStringLiteral("stopa")),
            number(v, QStringLiteral("kolicina")), number(v, QStringLiteral("ncena")), number(v, QStringLiteral("pcena"))};
}

}  // namespace lagerko
