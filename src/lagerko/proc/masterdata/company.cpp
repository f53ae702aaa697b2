#include "lagerko/proc/masterdata/company.h"

#include <QSqlQuery>

#include <utility>

namespace lagerko {
namespace {

constexpr std::pair<const char *, QString PodaciFirme::*> kFirmFields[] = {
    {"naziv", &PodaciFirme::naziv},       {"naziv1", &PodaciFirme::naziv1},     {"adresa", &PodaciFirme::adresa},
    {"mesto", &PodaciFirme::mesto},       {"ptt", &PodaciFirme::ptt},           {"tel1", &PodaciFirme::tel1},
    {"tel2", &PodaciFirme::tel2},         {"mobilni", &PodaciFirme::mobilni},   {"fax", &PodaciFirme::fax},
    {"email", &PodaciFirme::email},       {"www", &PodaciFirme::www},           {"ziro", &PodaciFirme::ziro},
    {"maticni", &PodaciFirme::maticni},   {"registar", &PodaciFirme::registar}, {"delatnost", &PodaciFirme::delatnost},
    {"pib", &PodaciFirme::pib},           {"pepdv", &PodaciFirme::pepdv},
};

constexpr int kPercentScale = 2;

// Writes `sets` (a "field = ?" list with its values) into the first parame row.
bool writeParame(Session &s, const QStringList &sets, QVariantList binds)
{
    UnitOfWork uow = pripremi(s);
    const bool done = uow && uow.retrying([&] {
        QVariantList all = binds;
        all << parameRow(uow);
        uow.db().exec(QStringLiteral("UPDATE parame SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))), all);
    });
    return done && upisi(uow);
}

}  // namespace

qint64 parameRow(UnitOfWork &uow)
{
    data::Database &db = uow.db();
    qint64 id = 0;
    findOrCreate(
        uow, QStringLiteral("parame"), {},
        [&] {
            // A write of the row as it is takes its lock.
            QSqlQuery q = db.exec(QStringLiteral("UPDATE parame SET fiskal = fiskal "
                                                 "WHERE id = (SELECT MIN(id) FROM parame) RETURNING id"));
            if (!q.next())
                return false;
            id = q.value(QStringLiteral("id")).toLongLong();
            return true;
        });
    return id;
}

PodaciFirme podaciFirme(data::Database &db)
{
    QStringList cols;
    for (const auto &[name, member] : kFirmFields)
        cols << QString::fromLatin1(name);
    PodaciFirme f;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM parame ORDER BY id LIMIT 1").arg(cols.join(QStringLiteral(", "))));
    if (q.next()) {
        int i = 0;
        for (const auto &[name, member] : kFirmFields)
            f.*member = q.value(i++).toString();
    }
    return f;
}

bool upisiFirmu(Session &s, const PodaciFirme &firma)
{
    QStringList sets;
    QVariantList binds;
    for (const auto &[name, member] : kFirmFields) {
        sets << QString::fromLatin1(name) + QStringLiteral(" = ?");
        binds << firma.*member;
    }
    return writeParame(s, sets, binds);
}

bool upisiParametre(Session &s, core::Decimal porez, core::Decimal marza)
{
    const bool written = writeParame(s, {QStringLiteral("porez = ?"), QStringLiteral("marza = ?")},
                                     {porez.toVariant(kPercentScale), marza.toVariant(kPercentScale)});
    if (written) {
        s.m.malopor = porez.rounded(kPercentScale);
        s.m.malomar = marza.rounded(kPercentScale);
    }
    return written;
}

}  // namespace lagerko
