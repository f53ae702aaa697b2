/*
 * Lists documents straight from a header table of the database, without a warehouse filter, so a
 * row's warehouse is read from the row itself. Opening an entry or deleting sets m.magacin and
 * m.brdok first. Changing and deleting can be put behind the master password, while a new document
 * is not.
 */
#include "lagerko/forms/shared/programwidelist.h"

#include "common/core/texts.h"
#include "common/data/seek.h"
#include "common/ui/documententry.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/shared/windowgeometry.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace lagerko {

ProgramWideList::ProgramWideList(Session &s, ProgramWideListDescription description, QWidget *parent)
    : ui::DocumentList(description.list, s.db().schema().at(description.headers), parent), s_(s), cd_(std::move(description))
{
    // Both start blank, so a document handled before this list opened does not carry over.
    s_.m.brdok = Publics::blanks(9);
    s_.m.magacin = Publics::blanks(5);
    rememberWindow(s_, this);
    showDocuments();
}

QString ProgramWideList::number(const QVariantMap &row)
{
    return row.value(u"brdok"_s).toString().trimmed();
}

QList<QVariantMap> ProgramWideList::readRows(const QString &tag)
{
    QStringList tags{description().numberTag};  // "Nadji" reads in number order
    for (const ui::RegisterColumn &c : description().columns)
        if (!c.tag.isEmpty())
            tags << c.tag;
    // A tag that is neither the number tag nor one of the columns' tags falls back to the
    // description's order.
    const QString order = tags.contains(tag) ? tag : description().order;
    QList<QVariantMap> rows;
    QSqlQuery q = s_.db().exec(u"SELECT id, %1 FROM %2 ORDER BY %3"_s.arg(cd_.fields.join(u", "), cd_.headers,
                                                                         s_.db().orderBy(cd_.headers, order)));
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        rows.append(row);
    }
    return rows;
}

void ProgramWideList::open(const ui::DocumentContext &c)
{
    s_.m.magacin = core::formdok(c.key.warehouse, 5);
    s_.m.brdok = core::formdok(c.key.number, 9);
    // beside the list, and staying open when the list closes
    openEntry(cd_.entry(s_, c, parentWidget()));
}

// An empty passwordRefusal means no password is asked.
bool ProgramWideList::allowed()
{
    if (cd_.passwordRefusal.isEmpty())
        return true;
    // Cleared before asking, so an earlier confirmation does not stay set.
    s_.m.masterpass = false;
    if (s_.ui().askMasterPassword())
        return true;
    s_.ui().message(u"Upozorenje!!!!"_s, cd_.passwordRefusal);
    return false;
}

void ProgramWideList::newDocument()
{
    const QString proposed = cd_.proposedNumber ? cd_.proposedNumber(s_) : QString();
    // Without a fixed newWarehouse the new document takes the one in m.magacin, which is that of
    // the document last opened or deleted here unless something else has set it.
    open({ui::DocumentContext::Mode::New, {cd_.headers, cd_.newWarehouse.value_or(s_.m.magacin.trimmed()), proposed}, {}});
}

void ProgramWideList::changeDocument(const QVariantMap &row)
{
    if (!allowed())
        return;
    open({ui::DocumentContext::Mode::Change, {cd_.headers, row.value(u"magacin"_s).toString().trimmed(), number(row)}, row});
}

void ProgramWideList::deleteDocument(const QVariantMap &row)
{
    // The password comes before the delete question, and a refusal of either leaves the public
    // variables untouched.
    if (!allowed() || !upitaj(s_, this))
        return;
    s_.m.brdok = core::formdok(number(row), 9);
    // removeDocument receives just the number, so the warehouse has to be in m.magacin before the
    // call.
    s_.m.magacin = core::formdok(row.value(u"magacin"_s).toString().trimmed(), 5);
    removeDocument(number(row));
}

std::optional<qint64> ProgramWideList::findDocument()
{
    s_.m.brdok = Publics::blanks(9);
    nadji(s_, this);
    // Still blank after nadji means no number was given, and nothing is sought.
    if (s_.m.brdok.trimmed().isEmpty())
        return std::nullopt;
    return data::seekTag(s_.db(), cd_.headers, u"brdok"_s, s_.m.brdok.trimmed());
}

}  // namespace lagerko
