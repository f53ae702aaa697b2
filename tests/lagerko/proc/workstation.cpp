// One workstation in a process of its own, for the tests that run several at
// once. It says "ready" and starts when a line comes on its input, so all of
// them start together:
//
//   workstation open  CONNECTION            opens the container, installing it
//   workstation issue CONNECTION N ROUNDS I issues articles N01..N<N> from
//                                           warehouse 01, ROUNDS times each,
//                                           one issue per unit, beginning at I
//   workstation dan   CONNECTION YYYY-MM-DD gives the day its paragon number
//
// CONNECTION is "sqlite FILE" or "postgres HOST PORT USER DATABASE". The last
// line of the output tells what happened.
#include "common/data/unitofwork.h"
#include "lagerko/proc/reports/paragon.h"
#include "lagerko/proc/stock.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Tries every refused lock again and counts what was shown.
class CountingPrompts : public data::Prompts {
public:
    int lockBoxes = 0;
    int messages = 0;
    void message(const QString &, const QString &text) override
    {
        ++messages;
        std::cerr << text.toStdString() << '\n';
    }
    bool retryLock(const QString &) override
    {
        ++lockBoxes;
        return true;
    }
};

void waitForStart()
{
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::cout << "usage: workstation open|issue CONNECTION ..." << std::endl;
        return 2;
    }
    const QString mode = args.takeFirst();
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
    try {
        if (mode == u"open") {
            waitForStart();
            data::Database db(p);
            db.install(data::Schema::load(QStringLiteral("korvan")));
            std::cout << "opened" << std::endl;
            return 0;
        }
        if (mode == u"dan") {
            data::Database db(p);
            db.install(data::Schema::load(QStringLiteral("korvan")));
            CountingPrompts ui;
            waitForStart();
            const std::optional<int> broj = lagerko::numberDay(db, ui, QDate::fromString(args.value(0), Qt::ISODate));
            std::cout << "broj=" << broj.value_or(0) << " lock=" << ui.lockBoxes << " messages=" << ui.messages << std::endl;
            return 0;
        }
        const int articles = args.value(0).toInt();
        const int rounds = args.value(1).toInt();
        const int first = args.value(2).toInt();
        data::Database db(p);
        db.install(data::Schema::load(QStringLiteral("korvan")));
        CountingPrompts ui;
        int failures = 0;
        waitForStart();
        for (int r = 0; r < rounds; ++r)
            for (int i = 0; i < articles; ++i) {
                const QString sifra = QStringLiteral("N%1").arg((first + i) % articles + 1, 2, 10, QChar(u'0'));
                data::UnitOfWork uow = data::pripremi(db, ui);
                if (!lagerko::zizlaz(uow, u"ifakstav", QStringLiteral("01"), sifra, core::Decimal::fromString(u"1.5"), 0,
                                     core::Decimal::fromString(u"2.1"))
                    || !data::upisi(uow))
                    ++failures;
            }
        std::cout << "lock=" << ui.lockBoxes << " messages=" << ui.messages << " failures=" << failures << std::endl;
        return 0;
    } catch (const core::AppError &e) {
        std::cout << "error: " << e.message().toStdString() << std::endl;
        return 1;
    }
}
