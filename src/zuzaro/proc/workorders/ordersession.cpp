/*
 * Joins an order's entry to the stored order: opening gets an OpenOrder, the four line lists then
 * edit its lists in place, and saving hands it back to the store. The order exists only after a
 * successful openDocument, so header, totals and lines may be used only from then on.
 */
#include "zuzaro/proc/workorders/ordersession.h"

namespace zuzaro {

using namespace Qt::StringLiterals;

OrderSession::OrderSession(Session &s, const QString &broj)
    : complaints([](const Complaint &c) { return complaintFields().values(c); }),
      material([](const MaterialLine &l) { return materialLineFields().values(l); }),
      services([](const ServiceLine &l) { return serviceLineFields().values(l); }),
      workers([](const WorkerLine &l) { return workerLineFields().values(l); }), s_(s), broj_(broj.trimmed())
{
}

QString OrderSession::number() const
{
    // A new order has no number until openNew gives it one; broj_ itself stays empty, so isNew()
    // still holds after that.
    return open_ ? open_->order().header.broj : broj_;
}

QVariantMap OrderSession::headerValues() const
{
    return orderHeaderFields().values(order().header);
}

void OrderSession::takeHeaderValues(const QVariantMap &values)
{
    orderHeaderFields().assign(header(), values);
}

OrderTotals OrderSession::orderTotals() const
{
    return zuzaro::orderTotals(order());
}

QHash<QString, core::Decimal> OrderSession::totals() const
{
    const OrderTotals t = orderTotals();
    // The services total goes out under three names, usluge, uusluge and ukupnorn.
    return {{u"materijal"_s, t.robe},    {u"usluge"_s, t.usluge},     {u"osnovica"_s, t.osnovica},
            {u"porez"_s, t.pdv},         {u"ukupno"_s, t.ukupno},     {u"umaterijal"_s, t.materijal},
            {u"unabavna"_s, t.nabavna},  {u"uusluge"_s, t.usluge},    {u"uradnici"_s, t.radnici},
            {u"ukupnorn"_s, t.usluge},   {u"razlika"_s, t.razlika}};
}

data::Outcome OrderSession::openDocument()
{
    open_ = isNew() ? OpenOrder::openNew(s_) : OpenOrder::openStored(s_, broj_);
    if (!open_)
        return data::Outcome::givenUp();  // told by the store
    WorkOrder &o = open_->order();
    // The lists keep pointers into the order held by open_, so they must be bound again whenever
    // open_ is replaced.
    complaints.bind(o.primedbe);
    material.bind(o.materijal);
    services.bind(o.usluge);
    workers.bind(o.radnici);
    return data::Outcome::done();
}

data::Outcome OrderSession::saveDocument()
{
    return data::Outcome::of(open_->save());
}

void OrderSession::closeDocument(bool)
{
    // Only the claim ends; open_ stays, and with it the order the line lists point into.
    if (open_)
        open_->close();
}

}  // namespace zuzaro
