#include "lagerko/proc/sales/documentrows.h"

#include "common/core/texts.h"
#include "lagerko/proc/documents/editclaim.h"
#include "lagerko/proc/knjizi.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/tariffs.h"



namespace lagerko {

std::optional<qint64> firstRowId(const data::Database &db, const QString &table, const QString &where,
                                 const QVariantList &binds, QStringView tag)
{
    const QVariant id = db.scalar(
        QStringLiteral("SELECT id FROM %1 WHERE %2 ORDER BY %3").arg(data::quoted(table), where, db.orderBy(table, tag)), binds);
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

QString partnerName(const data::Database &db, const QString &kupdob)
{
    const data::Found<Partner> p = findPartner(db, kupdob);
    return p ? core::trimmedRight(p->naziv.left(30)) : QString();
}

std::optional<Decimal> tariffRate(const data::Database &db, const QString &tarifa)
{
    const data::Found<Tariff> t = findTariff(db, tarifa);
    if (!t)
        return std::nullopt;
    return t->zbir.rounded(2);
}

namespace {

// `code` and its forms padded with blanks up to the field's width, as an
// older or another program may have stored it: an IN list that the field's
// index still serves.
QVariantList storedForms(const data::Database &db, const QString &table, QStringView field, const QString &code)
{
    const data::Field *f = db.schema().at(table).field(field);
    const QString trimmed = code.trimmed();
    QVariantList forms{trimmed};
    for (int width = int(trimmed.size()) + 1; f && width <= f->width; ++width)
        forms << trimmed.leftJustified(width, u' ');
    return forms;
}

QString marks(const QVariantList &values)
{
    QStringList m;
    for (qsizetype i = 0; i < values.size(); ++i)
        m << QStringLiteral("?");
    return m.join(u", ");
}

// Whether a header of `tabela` holds the number (of the warehouse, with
// `perWarehouse`), however its codes were stored.
bool numberTaken(const data::Database &db, const QString &tabela, const QString &magacin, const QString &number,
                 bool perWarehouse)
{
    const QVariantList numbers = storedForms(db, tabela, u"brdok", number);
    QString where = QStringLiteral("brdok IN (%1)").arg(marks(numbers));
    QVariantList binds = numbers;
    if (perWarehouse) {
        const QVariantList warehouses = storedForms(db, tabela, u"magacin", magacin);
        where = QStringLiteral("magacin IN (%1) AND ").arg(marks(warehouses)) + where;
        binds = warehouses + numbers;
    }
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(data::quoted(tabela), where), binds).toInt() > 0;
}

}  // namespace

std::optional<QString> appendNewHeader(UnitOfWork &uow, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse)
{
    data::Database &db = uow.db();
    // A number that already has a header (the workshop's work orders share
    // warehouse "02", an older program stored its codes with blanks) is
    // passed over: draw the next one. The header's unique key refuses one
    // written meanwhile.
    for (;;) {
        const std::optional<QString> number = nextNumber(uow, counter, magacin.trimmed());
        if (!number)
            return std::nullopt;
        if (numberTaken(db, tabela, magacin, *number, perWarehouse))
            continue;
        QVariantMap header{{QStringLiteral("brdok"), *number}};
        if (perWarehouse)
            header.insert(QStringLiteral("magacin"), magacin.trimmed());
        if (db.insertOrIgnore(tabela, header))
            return number;
    }
}

std::optional<QString> appendNewHeader(Session &s, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse)
{
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            number = appendNewHeader(uow, counter, tabela, magacin, perWarehouse);
            return number.has_value();
        }))
        return std::nullopt;
    return number;
}

std::optional<NewDocument> newClaimedHeader(Session &s, Counter counter, const QString &tabela, const QString &magacin,
                                            bool perWarehouse)
{
    std::optional<NewDocument> made;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        made.reset();
        const std::optional<QString> number = appendNewHeader(uow, counter, tabela, magacin, perWarehouse);
        if (!number)
            return false;
        std::optional<EditClaim> claim = EditClaim::takeIn(uow, s, tabela, perWarehouse ? magacin : QString(), *number);
        if (!claim)
            return false;
        made = NewDocument{*number, std::move(*claim)};
        return true;
    });
    if (!written)
        return std::nullopt;
    return made;
}

QString invoiceLockedText()
{
    return QStringLiteral("Faktura je zakljucana!");
}

SaveBar invoiceSaveBar(const data::Database &db, const QString &headers, std::optional<qint64> id, const EditClaim &claim)
{
    if (id && db.scalar(QStringLiteral("SELECT zakljucan FROM %1 WHERE id = ?").arg(data::quoted(headers)), {*id}).toInt() != 0)
        return SaveBar::Locked;
    return stillHeld(claim, db) ? SaveBar::None : SaveBar::ClaimEnded;
}

void tellSaveBar(Session &s, SaveBar bar)
{
    if (bar == SaveBar::Locked)
        s.ui().message(QStringLiteral("Upozorenje!!!!"), invoiceLockedText());
    else if (bar == SaveBar::ClaimEnded)
        s.ui().message(QStringLiteral("Upozorenje"), claimEndedText());
}

bool deleteKeepingHeader(Session &s, const QString &headers, const QString &lines, const QString &magacin,
                         const QString &brdok, const QVariantMap &blanks, const QString &vrsta,
                         const std::function<bool(UnitOfWork &)> &takeBack)
{
    data::Database &db = s.db();
    const QString where = QStringLiteral("magacin = ? AND brdok = ?");
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    // Held while the invoice goes, so no entry opens it meanwhile.
    std::optional<EditClaim> claim = EditClaim::take(s, headers, magacin, brdok);
    if (!claim)
        return false;
    bool locked = false;
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        locked = false;
        if (!rolock(uow, headers, where, key))
            return false;
        const std::optional<qint64> id = firstRowId(db, headers, where, key, u"magbrdok");
        locked = id && db.scalar(QStringLiteral("SELECT zakljucan FROM %1 WHERE id = ?").arg(data::quoted(headers)), {*id}).toInt() != 0;
        if (locked)
            return false;
        if (id)
            updateRow(db, headers, *id, blanks);
        if (takeBack && !takeBack(uow))
            return false;
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(data::quoted(lines), where), key);
        return true;
    });
    claim->release();
    if (locked) {
        s.ui().message(QStringLiteral("Upozorenje!!!!"), invoiceLockedText());
        return false;
    }
    if (!deleted)
        return false;
    if (s.fin && !razknjizi(s, brdok, magacin, vrsta)) {
        poruka(s, QStringLiteral("Faktura je obrisana, ali njen nalog u GK nije. Obrisite je ponovo."));
        return false;
    }
    return true;
}

}  // namespace lagerko
