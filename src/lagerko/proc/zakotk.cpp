#include "lagerko/proc/zakotk.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

bool hasLockFlag(const QString &table)
{
    return table == u"zagfak" || table == u"zagofak" || table == u"zagkalk" || table == u"mszagkalk";
}

struct StoredHeader {
    qint64 id = 0;
    int zakljucan = 0;
};

class HeaderFlag {
public:
    HeaderFlag(data::Database &db, const QString &table, const QString &magacin, const QString &brdok)
        : db_(db), table_(table), binds_{magacin, brdok}
    {
    }

    // The first header of the key in tag order.
    std::optional<StoredHeader> read() const
    {
        static const data::FieldMap<StoredHeader> kStored{{QStringLiteral("id"), &StoredHeader::id},
                                                          {QStringLiteral("zakljucan"), &StoredHeader::zakljucan}};
        return kStored.first(db_,
                             QStringLiteral("SELECT id, zakljucan FROM %1 WHERE magacin = ? AND brdok = ? ORDER BY %2")
                                 .arg(data::quoted(table_), db_.orderBy(table_, u"magbrdok")),
                             binds_);
    }

    // Under the header's lock: sets the flag to `to` when it stands at the
    // other value. A document open for change elsewhere is not locked:
    // `claimed` then names who holds it. False when the user gave up on the
    // lock, the write was refused or the document is claimed; `found` is the
    // header as read under the lock.
    bool change(Session &s, int to, std::optional<StoredHeader> &found, std::optional<ClaimHolder> &claimed) const
    {
        return runUnit(s, [&](UnitOfWork &uow) {
            claimed.reset();
            if (!rolock(uow, table_, QStringLiteral("magacin = ? AND brdok = ?"), binds_))
                return false;
            found = read();
            if (!found || (found->zakljucan != 0) == (to != 0))
                return true;
            if (to != 0 && (claimed = claimHolder(db_, table_, binds_[0].toString(), binds_[1].toString())))
                return false;
            db_.exec(QStringLiteral("UPDATE %1 SET zakljucan = ? WHERE id = ?").arg(data::quoted(table_)), {to, found->id});
            return true;
        });
    }

private:
    data::Database &db_;
    QString table_;
    QVariantList binds_;
};

bool masterPassword(Session &s)
{
    s.m.masterpass = false;
    return s.ui().askMasterPassword();
}

}  // namespace

void zakotk(Session &s, const QString &tabela, std::optional<qint64> listRow)
{
    const QString table = tabela.trimmed();
    if (!hasLockFlag(table))
        throw core::AppError(QStringLiteral("Tabela %1 nema oznaku zakljucan").arg(table));
    if (!listRow)
        return;
    data::Database &scratch = *s.scratch;
    struct ListRow {
        QString brdok;
        int zakljucan = 0;
    };
    static const data::FieldMap<ListRow> kListRow{{QStringLiteral("brdok"), &ListRow::brdok},
                                                  {QStringLiteral("zakljucan"), &ListRow::zakljucan}};
    const std::optional<ListRow> row = kListRow.first(scratch, QStringLiteral("SELECT brdok, zakljucan FROM pregled WHERE id = ?"), {*listRow});
    if (!row)
        return;
    const QString brdok = row->brdok.trimmed();
    const int listFlag = row->zakljucan;
    s.m.brdok = core::formdok(brdok, 9);
    auto showInList = [&](int flag) {
        scratch.exec(QStringLiteral("UPDATE pregled SET zakljucan = ? WHERE id = ?"), {flag, *listRow});
    };

    const HeaderFlag header(s.db(), table, s.m.magacin.trimmed(), brdok);
    std::optional<StoredHeader> found;
    std::optional<ClaimHolder> claimed;
    // Locking needs nothing: a header found unlocked under its lock is locked at once.
    if (!header.change(s, 1, found, claimed)) {
        if (claimed)
            s.ui().message(QStringLiteral("Upozorenje"), lockWhileClaimedText(*claimed));
        if (auto h = header.read())
            showInList(h->zakljucan);
        return;
    }
    if (!found) {  // the list is out of date: only its row changes
        if (listFlag == 0)
            showInList(1);
        else if (masterPassword(s))
            showInList(0);
        return;
    }
    // No lock is held while the password is asked; the flag is read again under the lock.
    if (found->zakljucan != 0 && masterPassword(s))
        header.change(s, 0, found, claimed);
    if (auto h = header.read())
        showInList(h->zakljucan);
}

}  // namespace lagerko
