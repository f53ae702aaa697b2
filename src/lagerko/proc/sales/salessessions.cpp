#include "lagerko/proc/sales/salessessions.h"

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;

QVariantMap GoodsInvoiceLines::row(int i) const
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

std::unique_ptr<GoodsInvoiceSession> goodsInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok)
{
    return std::make_unique<GoodsInvoiceSession>([&s, magacin, brdok] {
        return !brdok ? GoodsInvoiceEntry::openNew(s, magacin)
                                         : GoodsInvoiceEntry::openStored(s, magacin, *brdok);
    });
}

QVariantMap InternalNoteLines::row(int i) const
{
    const InvoiceLine &l = note_->lines().at(i);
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

std::unique_ptr<InternalNoteSession> internalNoteSession(Session &s, const QString &magacin, const std::optional<QString> &brdok)
{
    return std::make_unique<InternalNoteSession>([&s, magacin, brdok] {
        return !brdok ? InternalNoteEntry::openNew(s, magacin) : InternalNoteEntry::openStored(s, *brdok);
    });
}

QVariantMap ServiceInvoiceLines::row(int i) const
{
    const ServiceLine &l = entry_->lines().at(i);
    return {{u"rb"_s, l.rb},
            {u"stavka"_s, l.stavka},
            {u"kolicina"_s, QVariant::fromValue(l.kolicina)},
            {u"pcena"_s, QVariant::fromValue(l.pcena)},
            {u"pvrednost"_s, QVariant::fromValue(l.pvrednost)}};
}

std::unique_ptr<ServiceInvoiceSession> serviceInvoiceSession(Session &s, const QString &magacin, const std::optional<QString> &brdok)
{
    return std::make_unique<ServiceInvoiceSession>([&s, magacin, brdok] {
        return !brdok ? ServiceInvoiceEntry::openNew(s, magacin)
                                         : ServiceInvoiceEntry::openStored(s, magacin, *brdok);
    });
}

}  // namespace lagerko
