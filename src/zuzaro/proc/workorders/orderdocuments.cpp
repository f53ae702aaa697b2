/*
 * Gives a work order its invoice or cash-bill number, builds the print of the numbered document
 * and prepares the rows of its fiscal receipt. The totals of print and receipt both come from
 * orderAmounts, so the two agree on what is to be paid. numberOrder has to run before
 * documentPrint, which reads the stored number back and draws none itself. documentPrint passes
 * its values through the session's publics and the scratch table STAMPA, so a new print overwrites
 * what the previous one left there. The id of a fiscal request is kept on the order itself.
 */
#include "zuzaro/proc/workorders/orderdocuments.h"

#include "common/core/texts.h"
#include "common/data/unitofwork.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/core/unitofwork.h"
#include "zuzaro/proc/workorders/ordertotals.h"

#include <QSqlQuery>

namespace zuzaro {
namespace {

struct Numbers {
    QString kupdob;
    QDate datum;
    int faktura = 0, racun = 0;
};

// Read from the stored order at the time of the call, so documentPrint sees the number numberOrder
// has just written. A 0 in faktura or racun means that no such number has been given yet.
std::optional<Numbers> numbersOf(const data::Database &db, const QString &broj)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT kupdob, datum, faktura, racun FROM nalozi WHERE broj = ?"), {broj});
    if (!q.next())
        return std::nullopt;
    return Numbers{core::trimmedRight(q.value(0).toString()), q.value(1).toDate(), q.value(2).toInt(), q.value(3).toInt()};
}

}  // namespace

QString documentLayout(OrderDocument d)
{
    switch (d) {
    case OrderDocument::Faktura: return QStringLiteral("faktura");
    case OrderDocument::FakturaBezCena: return QStringLiteral("fakturak");
    case OrderDocument::Prilog: return QStringLiteral("pfaktura");
    case OrderDocument::PrilogBezCena: return QStringLiteral("pfakturak");
    case OrderDocument::Gotovinski: return QStringLiteral("gotovinski");
    }
    return {};
}

bool isCashBill(OrderDocument d)
{
    return d == OrderDocument::Gotovinski;
}

std::optional<OrderAmounts> orderAmounts(const Session &s, const QString &broj)
{
    const data::Database &db = s.service();
    QSqlQuery order = db.exec(QStringLiteral("SELECT dalipdv, kurs FROM nalozi WHERE broj = ?"), {broj});
    if (!order.next())
        return std::nullopt;
    OrderAmounts a;
    a.rate = order.value(0).toString().trimmed() == u"D" ? orderVatRate() : Decimal();
    const Decimal kurs = Decimal::fromVariant(order.value(1));
    QList<MaterialLine> lines;
    QSqlQuery material = db.exec(QStringLiteral("SELECT kolicina, pcena FROM nalmat WHERE broj = ?"), {broj});
    while (material.next()) {
        MaterialLine l;
        l.kolicina = Decimal::fromVariant(material.value(0));
        l.pcena = Decimal::fromVariant(material.value(1));
        lines << l;
    }
    a.goods = goodsValue(lines, kurs);
    QSqlQuery services = db.exec(QStringLiteral("SELECT opis, cena FROM nalusl WHERE broj = ?"), {broj});
    while (services.next())
        if (printedService(services.value(0).toString()))
            a.services += Decimal::fromVariant(services.value(1));
    // With rate 20 the factor is 1.2, with rate 0 it is 1. Goods and services are rounded apart so
    // that toPay equals the sum of the two receipt rows: 10.02 and 5.02 give 12.02 and 6.02,
    // together 18.04, while 15.04 taken as one sum would give 18.05.
    const Decimal withVat = (Decimal(100) + a.rate) / Decimal(100);
    a.goodsWithVat = (a.goods * withVat).rounded(2);
    a.servicesWithVat = (a.services * withVat).rounded(2);
    return a;
}

std::optional<int> numberOrder(Session &s, const QString &broj, OrderDocument d)
{
    data::Database &db = s.service();
    // One name serves two tables: the column of nalozi that holds the number and the column of
    // fakbroj that counts it. It goes into the SQL text because a column name cannot be bound as a
    // parameter.
    const QString field = isCashBill(d) ? QStringLiteral("racun") : QStringLiteral("faktura");
    int number = 0;
    const bool written = runUnit(s, db, [&](UnitOfWork &uow) {
        number = 0;
        // The lock comes before the read, so that the number cannot change between the test for 0
        // below and the update that stores it.
        if (!data::rolock(uow, QStringLiteral("nalozi"), QStringLiteral("broj = ?"), {broj}))
            return false;
        const QVariant held = db.scalar(QStringLiteral("SELECT %1 FROM nalozi WHERE broj = ?").arg(field), {broj});
        if (!held.isValid())
            return false;
        number = held.toInt();
        // Only an order without a number draws one. The four invoice kinds share the field
        // faktura, so an order invoiced as 57 gets 57 again for its attachment and the counter
        // stays where it is.
        if (number == 0) {
            const bool drawn = uow.retrying([&] {
                data::findOrCreate(uow, QStringLiteral("fakbroj"), {}, [&] {
                    // Counting up and reading back are one statement: a counter at 41 becomes 42
                    // and 42 is returned. When fakbroj is empty, MIN(id) is null, no row matches
                    // and the lambda returns false, the case in which the row has yet to be
                    // created.
                    QSqlQuery q = db.exec(QStringLiteral("UPDATE fakbroj SET %1 = %1 + 1 "
                                                         "WHERE id = (SELECT MIN(id) FROM fakbroj) RETURNING %1")
                                              .arg(field));
                    if (!q.next())
                        return false;
                    number = q.value(0).toInt();
                    return true;
                });
            });
            if (!drawn)
                return false;
        }
        // Runs for a number already held as well, so the three status fields are set again each
        // time a document is numbered.
        db.exec(QStringLiteral("UPDATE nalozi SET %1 = ?, fakturisano = 'D', zavrsen = 1, oznaka = 0 WHERE broj = ?")
                    .arg(field),
                {number, broj});
        return true;
    });
    if (!written || number == 0)
        return std::nullopt;
    return number;
}

std::optional<OrderPrint> documentPrint(Session &s, const QString &broj, OrderDocument d)
{
    const std::optional<Numbers> n = numbersOf(s.service(), broj);
    const std::optional<OrderAmounts> a = orderAmounts(s, broj);
    if (!n || !a)
        return std::nullopt;
    Publics &m = s.m;
    m.brojfak = isCashBill(d) ? n->racun : n->faktura;
    m.svinal = u' ' + broj + QStringLiteral(" od:") + n->datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ");
    m.sifkupdob = n->kupdob;
    // The default lists mean printed services only, no workers and no vehicle values; an order
    // without such lines leaves STAMPA without rows.
    const QVariantMap header = fillStampa(s, broj, StampaLists{});
    okom(s, n->kupdob);
    m.materijal = a->goods;
    m.usluge = a->services;
    m.stopa = a->rate;
    m.cifra = a->toPay();
    m.slovima = zuzaro::slovima(m.cifra);
    // Copies the publics, so every m field the layout needs must be set above this line.
    QVariantMap values = printValues(m, header);
    // the print's totals, not the ones stored on the order
    for (const QString &name : {QStringLiteral("materijal"), QStringLiteral("usluge")})
        values.insert(name, m.value(name));
    return OrderPrint{documentLayout(d), printRows(s), values};
}

std::optional<QList<HandOverRow>> prepareFiscalReceipt(Session &s, const QString &broj)
{
    const std::optional<Numbers> n = numbersOf(s.service(), broj);
    const std::optional<OrderAmounts> a = orderAmounts(s, broj);
    if (!n || !a)
        return std::nullopt;
    s.m.fiskalni = n->racun != 0 ? n->racun : (n->faktura != 0 ? n->faktura : 1);
    const bool vat = a->rate.sign() > 0;
    QList<HandOverRow> rows;
    const auto add = [&](const Decimal &amount, const char16_t *taxed, const char16_t *untaxed, const char16_t *naziv) {
        HandOverRow r;
        r.brdok = broj;
        r.sifrob = QString::fromUtf16(vat ? taxed : untaxed);
        r.naziv = QString::fromUtf16(naziv);
        r.tarifa = vat ? QStringLiteral("20") : QStringLiteral("0 ");
        r.kolicina = 1;
        r.pcena = r.pvrednost = amount;
        rows << r;
    };
    // An amount of 0 or below gives no row. An order with neither amount hands over an empty list,
    // which is not the same as the nullopt of an order that is not there.
    if (a->goods.sign() > 0)
        add(a->goodsWithVat, u"3", u"10", u"Materijal");
    if (a->services.sign() > 0)
        add(a->servicesWithVat, u"4", u"11", u"Usluge");
    setHandOverRows(s, rows);
    return rows;
}

QString fiscalReceiptOf(const Session &s, const QString &broj)
{
    return core::trimmedRight(s.service().scalar(QStringLiteral("SELECT fisrac FROM nalozi WHERE broj = ?"), {broj}).toString());
}

bool markFiscalReceipt(Session &s, const QString &broj, const QString &requestId)
{
    data::Database &db = s.service();
    return writeInOneUnit(s, db, [&](UnitOfWork &) {
        // The id is cut to 30 characters, so a longer one reads back shortened from
        // fiscalReceiptOf.
        db.exec(QStringLiteral("UPDATE nalozi SET fisrac = ? WHERE broj = ?"), {requestId.left(30), broj});
    });
}

}  // namespace zuzaro
