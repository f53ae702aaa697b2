/*
 * Runs a document list over the scratch table pregled, with one such list open at a time. The
 * constructor claims m.aktivnost, and an accepted close or the destructor gives it back. Row
 * actions turn the row into a document context, publish its key to the session's public variables
 * and then call the procedure or the derived class's hook, so publishing has to come before the
 * call.
 */
#include "lagerko/forms/shared/programdocumentlist.h"

#include "common/core/texts.h"
#include "common/data/seek.h"
#include "common/ui/documententry.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/core/meniknjizi.h"
#include "lagerko/forms/core/menizakotk.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/knjizi.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/warehouses.h"
#include "lagerko/proc/zakotk.h"

#include <QCloseEvent>

namespace lagerko {

// Tells the user itself when it returns true. It has to be asked before a list is constructed,
// since the constructor claims the flag without looking at it.
bool ProgramDocumentList::jobRunning(Session &s)
{
    if (!s.m.aktivnost)
        return false;
    s.ui().message(QStringLiteral("Poruka!"), jobRunningText());
    return true;
}

ProgramDocumentList::ProgramDocumentList(Session &s, ProgramListDescription description, QWidget *parent)
    : ui::DocumentList(description.list, s.scratch->schema().at(u"pregled"), parent), s_(s), pd_(std::move(description))
{
    s_.m.aktivnost = true;
    // pregled is shared by the lists, so rows left by an earlier one are cleared before this one
    // shows anything.
    s_.scratch->exec(QStringLiteral("DELETE FROM pregled"));
    s_.m.brdok = Publics::blanks(9);
    if (pd_.keepsWarehouse)
        setWarehouse(s_.m.magacin.trimmed());
    rememberWindow(s_, this);
}

ProgramDocumentList::~ProgramDocumentList()
{
    endJob();
}

// Runs on close and again on destruction. job_ makes the second call do nothing; otherwise a
// closed list that is destroyed late would clear the flag of a list opened in the meantime.
void ProgramDocumentList::endJob()
{
    if (job_)
        s_.m.aktivnost = false;
    job_ = false;
}

void ProgramDocumentList::closeEvent(QCloseEvent *e)
{
    ui::DocumentList::closeEvent(e);
    // A refused close leaves the window open, so it must keep its claim.
    if (e->isAccepted())
        endJob();
}

// Any value of zakljucan other than zero counts as locked.
bool ProgramDocumentList::locked(const QVariantMap &row)
{
    return !core::Decimal::fromVariant(row.value(QStringLiteral("zakljucan"))).isZero();
}

ui::DocumentContext ProgramDocumentList::contextOf(const QVariantMap &row) const
{
    // The warehouse is the list's own, not a field of the row.
    return {ui::DocumentContext::Mode::Change, {pd_.tabela, warehouse(), numberOf(row)}, row};
}

QString ProgramDocumentList::numberOf(const QVariantMap &row) const
{
    return row.value(description().numberField).toString().trimmed();
}

std::optional<qint64> ProgramDocumentList::idOf(const std::optional<QVariantMap> &row) const
{
    return row ? std::optional(row->value(QStringLiteral("id")).toLongLong()) : std::nullopt;
}

void ProgramDocumentList::publish(const ui::DocumentContext &c)
{
    s_.m.magacin = core::formdok(c.key.warehouse, 5);
    s_.m.brdok = core::formdok(c.key.number, 9);
    s_.m.tabela = core::formdok(pd_.tabela, 10);
    s_.m.vrstadok = pd_.vrstadok;
}

void ProgramDocumentList::onCurrent(const std::function<void(const ui::DocumentContext &)> &action)
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    const ui::DocumentContext c = contextOf(*row);
    publish(c);
    action(c);
}

bool ProgramDocumentList::acceptWarehouse(const QString &code)
{
    // On an unknown code the user is told and m.magacin keeps its earlier value.
    if (const data::Found<Magacin> w = findWarehouse(s_.db(), code); !w) {
        poruka(s_, w.refusal());
        return false;
    }
    s_.m.magacin = core::formdok(code, 5);
    return true;
}

QList<QVariantMap> ProgramDocumentList::fillRows(const QString &warehouse, const QString &tag)
{
    // These two are set before filling; the warehouse goes to fillPregled as an argument, and
    // m.magacin is left alone here.
    s_.m.tabela = core::formdok(pd_.tabela, 10);
    s_.m.vrstadok = pd_.vrstadok;
    return fillPregled(s_, pd_.source, warehouse, tag);
}

QList<QVariantMap> ProgramDocumentList::readRows(const QString &tag)
{
    return pregledRows(s_, tag);
}

void ProgramDocumentList::newDocument()
{
    // a document needs a registered warehouse
    if (warehouse().isEmpty()) {
        poruka(s_, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
        return;
    }
    // No message here, as acceptWarehouse has already given the reason.
    if (!acceptWarehouse(warehouse()))
        return;
    ui::DocumentContext c{ui::DocumentContext::Mode::New, {pd_.tabela, warehouse(), {}}, {}};
    publish(c);
    openEntry(makeEntry(c));
}

void ProgramDocumentList::changeDocument(const QVariantMap &row)
{
    const ui::DocumentContext c = contextOf(row);
    publish(c);
    // With an empty lockedMessage a locked document goes on to its entry like any other.
    if (locked(row) && !pd_.lockedMessage.isEmpty()) {
        s_.ui().message(QStringLiteral("Upozorenje!!!!"), pd_.lockedMessage);
        refill(description().afterEntry, c.key.number);
        return;
    }
    openEntry(makeEntry(c));
}

void ProgramDocumentList::deleteDocument(const QVariantMap &row)
{
    const ui::DocumentContext c = contextOf(row);
    publish(c);
    // Deleting needs both the user's consent and an unlocked row.
    if (!upitaj(s_, this) || locked(row))
        return;
    removeDocument(c);
    // removeDocument returns no result, so the row is brought up to date by its id whatever the
    // outcome.
    refreshPregledRow(s_, pd_.source, row.value(QStringLiteral("id")).toLongLong());
}

void ProgramDocumentList::printDocument(const QVariantMap &row)
{
    const ui::DocumentContext c = contextOf(row);
    publish(c);
    print(c);
}

std::optional<qint64> ProgramDocumentList::findDocument()
{
    // nadji hands the number over through m.brdok. Blanking it first keeps the number of the last
    // document from being sought by mistake.
    s_.m.brdok = Publics::blanks(9);
    nadji(s_, this);
    return data::seekTag(*s_.scratch, QStringLiteral("pregled"), description().numberTag, s_.m.brdok);
}

void ProgramDocumentList::lockDocument(const std::optional<QVariantMap> &row)
{
    // Without a current row the context has an empty number and idOf gives nullopt, while
    // warehouse and table are still published.
    publish(row ? contextOf(*row) : ui::DocumentContext{ui::DocumentContext::Mode::Change, {pd_.tabela, warehouse(), {}}, {}});
    zakotk(s_, pd_.tabela, idOf(row));
}

void ProgramDocumentList::postDocument(const std::optional<QVariantMap> &row)
{
    publish(row ? contextOf(*row) : ui::DocumentContext{ui::DocumentContext::Mode::Change, {pd_.tabela, warehouse(), {}}, {}});
    // The number and warehouse passed here are the ones publish has just set, so the order of the
    // two lines matters.
    knjizi(s_, s_.m.brdok, s_.m.magacin, pd_.vrstadok, idOf(row));
}

void ProgramDocumentList::rowMenu(const QString &field, const QVariantMap &row, const QPoint &globalPos)
{
    publish(contextOf(row));
    const std::optional<qint64> id = row.value(QStringLiteral("id")).toLongLong();
    // The lock column gets the locking menu; a click in any other field that leads here gets the
    // posting menu.
    if (field == description().lockField)
        menizakotk(s_, id, globalPos, this);
    else
        meniknjizi(s_, id, globalPos, this);
}

// Moving through the rows updates m.brdok alone; the other public variables wait for publish().
void ProgramDocumentList::rowChosen(const QVariantMap &row)
{
    s_.m.brdok = core::formdok(numberOf(row), 9);
}

}  // namespace lagerko
