/*
 * Gathers a document's stock changes per warehouse and article in memory, then writes them to
 * zalihe inside the caller's unit of work. receive, issue and setNewRowRates only fill the map;
 * write makes two passes, first the increments in key order, then the prices of the rows that
 * received. The price pass reads the stored document lines back, so those must be written before
 * write is called. write leaves the gathered moves in place, so a second call would post them
 * again.
 */
#include "common/trade/stockposting.h"

#include "common/trade/stockprices.h"

#include "common/core/apperror.h"

#include <QSqlQuery>

namespace trade {

StockPosting::Move &StockPosting::at(const QString &magacin, const QString &sifra)
{
    // Trimming makes "A1 " and "A1" the same key, so several lines of one article end up in one
    // update.
    return moves_[{magacin.trimmed(), sifra.trimmed()}];
}

void StockPosting::receive(const QString &magacin, const QString &sifra, Decimal kolicina, Decimal vrednost)
{
    Move &m = at(magacin, sifra);
    m.ukol += kolicina;
    m.uvrednost += vrednost;
    // Set whatever the sign of the amounts, so a row whose receipt is taken back has its prices
    // worked out again too.
    m.received = true;
}

void StockPosting::issue(const QString &magacin, const QString &sifra, Decimal kolicina, Decimal vrednost)
{
    Move &m = at(magacin, sifra);
    m.ikol += kolicina;
    m.ivrednost += vrednost;
}

void StockPosting::setNewRowRates(const QString &magacin, const QString &sifra, Decimal euro, Decimal dolar,
                                  Decimal carinski)
{
    Move &m = at(magacin, sifra);
    m.euro = euro;
    m.dolar = dolar;
    m.carinski = carinski;
}

bool StockPosting::write(UnitOfWork &uow, MissingRow missing, QStringList *skipped) const
{
    if (!uow)
        return false;
    data::Database &db = uow.db();
    for (const auto &[key, m] : moves_) {
        const auto &[magacin, sifra] = key;
        const QString set = QStringLiteral("ukol = ROUND(ukol + ?, 3), uvrednost = ROUND(uvrednost + ?, 2), "
                                     "ikol = ROUND(ikol + ?, 3), ivrednost = ROUND(ivrednost + ?, 2)");
        QVariantList binds{m.ukol.toVariant(3), m.uvrednost.toVariant(2), m.ikol.toVariant(3), m.ivrednost.toVariant(2)};
        binds << magacin << sifra;
        const QString update = QStringLiteral("UPDATE zalihe SET %1 WHERE magacin = ? AND sifra = ?").arg(set);
        bool found = true;
        const bool written = uow.retrying([&] {
            const auto find = [&] { return db.exec(update, binds).numRowsAffected() > 0; };
            if (missing == MissingRow::Skip) {
                found = find();
                return;
            }
            // A row made here starts from the rates of the receipt that makes it.
            db.insertOrIgnore(QStringLiteral("zalihe"), {{QStringLiteral("magacin"), magacin},
                                                         {QStringLiteral("sifra"), sifra},
                                                         {QStringLiteral("euro"), m.euro.toVariant(4)},
                                                         {QStringLiteral("dolar"), m.dolar.toVariant(4)},
                                                         {QStringLiteral("carinski"), m.carinski.toVariant(4)}});
            // No row matched even after the insert, so the increments have nowhere to go; throwing
            // keeps the save from passing as complete.
            if (!find())
                throw core::AppError(QStringLiteral("Slog zaliha %1/%2 nije napravljen").arg(magacin, sifra));
        });
        if (!written)
            return false;
        if (!found && skipped)
            *skipped << magacin + u'/' + sifra;
    }
    // The prices of the rows that received, as their stored receipts now set them.
    std::map<QString, QStringList> received;
    // Grouped by warehouse because writeReceiptPrices takes one warehouse with a list of articles.
    for (const auto &[key, m] : moves_)
        if (m.received)
            received[key.first] << key.second;
    return uow.retrying([&] {
        for (const auto &[magacin, articles] : received)
            writeReceiptPrices(db, magacin, articles);
    });
}

}  // namespace trade
