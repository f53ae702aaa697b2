#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QHash>

#include <optional>

namespace trade {

// A stock row of an article in a warehouse (zalihe) as documents read it.
struct StockRow {
    QString magacin, sifra;
    core::Decimal ukol, uvrednost, ikol, ivrednost, nabcen, procen, mpcena, mpcenadin, mpcenaeur;
    core::Decimal onHand() const { return ukol - ikol; }  // received minus issued
};

// The stock row of `sifra` in `magacin`, read without a lock; none when
// there is none.
std::optional<StockRow> stockRow(const data::Database &db, const QString &magacin, const QString &sifra);
// The stock rows of the articles `sifre` in `magacin` in one read, by article.
QHash<QString, StockRow> stockRows(const data::Database &db, const QString &magacin, const QStringList &sifre);

}  // namespace trade
