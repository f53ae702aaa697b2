// One workshop workstation in a process of its own, for the tests that run
// several at once. It says "ready" and starts when a line comes on its input,
// so all of them start together:
//
//   workstation workers CONNECTION N   adds N workers, one save each, and
//                                      writes the code of each
//   workstation vehicles CONNECTION N  the same with vehicles
//   workstation partners CONNECTION N  the same with partners, CONNECTION
//                                      being the trade container
//   workstation invoices CONNECTION N  gives an invoice number to each of the
//                                      orders 000001 to N, in an order of its
//                                      own, and writes "order number" for each
//   workstation orders CONNECTION N SERVICE
//                                      opens N new work orders, CONNECTION
//                                      being the trade container and SERVICE
//                                      the service container's connection, and
//                                      writes the number of each
//   workstation tradeinvoices CONNECTION N
//                                      appends N goods invoices of "02" as the
//                                      trade program's "Nova" does, CONNECTION
//                                      being the trade container, and writes
//                                      the number of each
//
// CONNECTION is "sqlite FILE" or "postgres HOST PORT USER DATABASE".
#include "common/data/unitofwork.h"
#include "zuzaro/proc/core/partners.h"
#include "zuzaro/proc/core/vehicles.h"
#include "zuzaro/proc/core/workers.h"
#include "zuzaro/proc/workorders/orderdocuments.h"
#include "zuzaro/proc/workorders/orderstore.h"
#include "common/trade/numbering.h"

#include <QRandomGenerator>

#include <algorithm>

#include <QCoreApplication>
#include <QStringList>

#include <iostream>
#include <string>

namespace {

class RetryingPrompts : public app::Prompts {
public:
    void message(const QString &, const QString &text) override { std::cerr << text.toStdString() << '\n'; }
    bool retryLock(const QString &) override { return true; }
};

}  // namespace

// A connection taken off the front of `args`.
data::ConnectionParams takeConnection(QStringList &args)
{
    data::ConnectionParams p;
    if (args.takeFirst() == u"sqlite") {
        p.file = args.takeFirst();
    } else {
        p.driver = data::Driver::Postgres;
        p.host = args.value(0);
        p.port = args.value(1).toInt();
        p.user = args.value(2);
        p.name = args.value(3);
        args = args.mid(4);
    }
    return p;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::cout << "usage: workstation workers|vehicles|partners|invoices|orders|tradeinvoices CONNECTION N [SERVICE]" << std::endl;
        return 2;
    }
    const QString mode = args.takeFirst();
    const data::ConnectionParams p = takeConnection(args);
    try {
        zuzaro::Session s;
        if (mode == u"partners" || mode == u"orders" || mode == u"tradeinvoices") {
            s.korvan = std::make_unique<data::Database>(p);
            s.korvan->install(data::Schema::load(QStringLiteral("korvan")));
        }
        if (mode == u"orders") {
            QStringList service = args.mid(1);
            s.servis = std::make_unique<data::Database>(takeConnection(service));
            s.servis->install(data::Schema::load(QStringLiteral("zuzaro")));
        } else if (!s.korvan) {
            s.servis = std::make_unique<data::Database>(p);
            s.servis->install(data::Schema::load(QStringLiteral("zuzaro")));
        }
        data::Database &db = s.servis ? s.service() : s.trade();
        RetryingPrompts ui;
        s.prompts = &ui;
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        if (mode == u"workers") {
            const int n = args.value(0).toInt();
            for (int i = 0; i < n; ++i) {
                const zuzaro::WorkerWritten w =
                    zuzaro::storeWorker(db, ui, std::nullopt, {{QStringLiteral("ime"), QStringLiteral("RADNIK")}});
                std::cout << (w.outcome == zuzaro::WorkerWritten::Outcome::Written ? w.code.toStdString() : "failed")
                          << std::endl;
            }
        }
        if (mode == u"vehicles") {
            const int n = args.value(0).toInt();
            for (int i = 0; i < n; ++i) {
                const zuzaro::SavedVehicle v = zuzaro::saveVehicle(s, zuzaro::Vozilo{});
                std::cout << (v.outcome == zuzaro::SavedVehicle::Outcome::Written ? v.sifra.toStdString() : "failed")
                          << std::endl;
            }
        }
        if (mode == u"invoices") {
            const int n = args.value(0).toInt();
            QList<int> orders;
            for (int i = 1; i <= n; ++i)
                orders << i;
            std::shuffle(orders.begin(), orders.end(), *QRandomGenerator::global());
            for (int i : orders) {
                const QString broj = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
                const std::optional<int> number = zuzaro::numberOrder(s, broj, zuzaro::OrderDocument::Faktura);
                std::cout << broj.toStdString() << ' ' << (number ? std::to_string(*number) : std::string("failed"))
                          << std::endl;
            }
        }
        if (mode == u"orders") {
            const int n = args.value(0).toInt();
            for (int i = 0; i < n; ++i) {
                std::unique_ptr<zuzaro::OpenOrder> open = zuzaro::OpenOrder::openNew(s);
                std::cout << (open ? open->order().header.broj.toStdString() : std::string("failed")) << std::endl;
            }
        }
        if (mode == u"tradeinvoices") {
            const int n = args.value(0).toInt();
            for (int i = 0; i < n; ++i) {
                std::optional<QString> number;
                const bool written = data::runUnit(s.trade(), ui, [&](data::UnitOfWork &uow) {
                    number = trade::appendNewHeader(uow, trade::Counter::faktura, QStringLiteral("zagfak"),
                                                    QStringLiteral("02"), true);
                    return number.has_value();
                });
                std::cout << (written ? number->toStdString() : std::string("failed")) << std::endl;
            }
        }
        if (mode == u"partners") {
            const int n = args.value(0).toInt();
            for (int i = 0; i < n; ++i) {
                const zuzaro::SnimljenKomitent k = zuzaro::sacuvajKomitenta(s, zuzaro::Komitent{});
                std::cout << (k.ishod == zuzaro::SnimljenKomitent::Ishod::Upisan ? k.kupdob.toStdString() : "failed")
                          << std::endl;
            }
        }
        return 0;
    } catch (const core::AppError &e) {
        std::cout << "error: " << e.message().toStdString() << std::endl;
        return 1;
    }
}
