#pragma once

#include "common/data/database.h"
#include "lagerko/proc/settings.h"

#include <QVariantMap>

#include <memory>

namespace lagerko {

// The two sister firms' databases of the stock comparison, opened read only
// from the settings [sestre] (share, folder of each firm, year folder), each
// a korvan.sqlite there whose roba and zalihe have the fields read here.
struct Sestre {
    std::unique_ptr<data::Database> cro, bih;

    // Throws core::AppError naming the firm and its file when one cannot be
    // opened or lacks those tables; nothing stays open then.
    static Sestre open(const Settings &settings);
};

// The file of a sister firm's database (`folder`: cro or bih of the settings).
QString sestraFile(const Settings &settings, const QString &folder);

// "Uporedna lager lista" of the goods group `grupa` (four digits): this
// database's articles of the group, then the sister firms' articles (CRO's,
// then BIH's) whose group begins with the group's last two digits and that
// are no row yet; each with its stock and sales here (the article's first
// stock row: ukol - ikol and staro + prodato) and in each sister database
// (ukol - ikol and ikol), and flags scg, cro, bih telling where the code is
// among the goods. By the fields of upolag, in code order. An empty group
// lists nothing.
QList<QVariantMap> upolag(const data::Database &here, const Sestre &sestre, const QString &grupa);

}  // namespace lagerko
