/*
 * Lists the work orders and starts what can be done with them: entry, change, deletion, marking,
 * filtering, finding and the document buttons. The optional owner filter decides which orders are
 * read, and the grid gets them through a source that reads pages on demand. Choosing a row stores
 * its number in the session, while the document buttons look up their action by caption in a table
 * that other code fills. The session's aktivan flag is raised on construction and lowered on an
 * accepted close or on destruction.
 */
#include "zuzaro/forms/workorders/nalog.h"

#include "common/ui/uppercaseedit.h"
#include "zuzaro/forms/core/questions.h"
#include "zuzaro/forms/workorders/unnal.h"
#include "zuzaro/proc/workorders/orderstore.h"

#include <QCloseEvent>
#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// The table is a local static, built on the first call, so actions can be registered even during
// static initialisation, whatever order the source files are initialised in. All register windows
// share it.
QHash<QString, Nalog::DocumentAction> &documentActions()
{
    static QHash<QString, Nalog::DocumentAction> actions;
    return actions;
}

// A row's background: open white; finished and marked pink; finished and
// invoiced green; finished otherwise pale grey-blue.
QColor orderRowColour(int zavrsen, int oznaka, const QString &fakturisano)
{
    // The order of the tests decides. An unfinished order is white even if marked, and the mark
    // outranks the invoice: zavrsen 1, oznaka 1 and fakturisano "D" give pink, not green.
    if (zavrsen == 0)
        return QColor(255, 255, 255);
    if (oznaka == 1)
        return QColor(255, 170, 170);
    if (fakturisano.trimmed() == u"D")
        return QColor(158, 218, 194);
    return QColor(230, 242, 242);
}

ui::DocumentListDescription nalogDescription()
{
    using A = ui::ListButton::Action;
    QList<ui::RegisterColumn> columns;
    // Just the "broj" column carries a tag, the same one that numberTag names below; the other
    // columns get an empty tag.
    for (const RegisterColumnName &c : orderRegisterColumns())
        columns << ui::RegisterColumn{.field = c.field, .header = c.header,
                                      .tag = c.field == u"broj" ? c.field : QString()};
    return {
        .name = u"nalog"_s,
        .title = u"Radni nalozi"_s,
        .columns = columns,
        .order = u"broj"_s,
        .buttons = {{A::New, u"Novi nalog"_s, true},
                    {A::Change, u"Ispravka naloga"_s, true},
                    {A::Delete, u"Brisanje naloga"_s, true}},
        .numberField = u"broj"_s,
        .numberTag = u"broj"_s,
        // a right click on the number toggles the mark
        .lockField = u"broj"_s,
        .postedField = {},
        .rowColour = [](const QVariantMap &r) {
            // A field missing from the row reads as 0 or empty text, so a row without "zavrsen" is
            // painted white.
            return orderRowColour(r.value(u"zavrsen"_s).toInt(), r.value(u"oznaka"_s).toInt(),
                                  r.value(u"fakturisano"_s).toString());
        },
        .warehouseBox = false,
    };
}

}  // namespace

Nalog::Nalog(Session &s, QWidget *parent)
    : ui::DocumentList(nalogDescription(), s.service().schema().at(u"nalozi"), parent), s_(s)
{
    s_.m.aktivan = true;
    addButton(u"Filter po firmi"_s, true, [this] { setFilter(); });
    addButton(u"Skini filter"_s, true, [this] { dropFilter(); });
    addButton(u"Nađi fakturu"_s, true, [this] { findInvoice(); });
    addButton(u"Nađi nalog"_s, true, [this] { findOrder(); });
    // Each button keeps a copy of its caption and looks the action up when clicked, so an action
    // registered after the window was built still works. An unknown caption yields an empty
    // function, and the test before the call matters because calling an empty std::function
    // throws.
    for (const QString &caption : documentButtons())
        addButton(caption, true, [this, caption] {
            const std::optional<QVariantMap> row = currentRow();
            const DocumentAction action = documentActions().value(caption);
            if (row && action)
                action(s_, row->value(u"broj"_s).toString(), this);
        });
    // Called in this constructor's body, where virtual calls already reach Nalog's overrides; from
    // the base constructor they would not.
    showDocuments();
}

// Lowers the flag also when the window is destroyed without a close event, for instance along with
// its parent.
Nalog::~Nalog()
{
    s_.m.aktivan = false;
}

void Nalog::setDocumentAction(const QString &caption, DocumentAction action)
{
    // insert() replaces an earlier entry, so the last action set for a caption counts.
    documentActions().insert(caption, std::move(action));
}

QStringList Nalog::documentButtons()
{
    return {u"Faktura sa cenama"_s,      u"Faktura bez cena"_s,      u"Prilog sa cenama"_s,
            u"Prilog bez cena"_s,        u"Št. got. računa"_s,       u"Štampa naloga vrednost"_s,
            u"Štampa TREVAN naloga"_s,   u"Štampa naloga cene"_s,    u"Fiskalni racun"_s};
}

QList<QVariantMap> Nalog::readRows(const QString &tag)
{
    return orderRegisterRows(s_.service(), tag, filter_);
}

std::optional<ui::RowsModel::Source> Nalog::pagedRows(const QString &tag)
{
    // the orders are read a page at a time as the grid shows them
    const data::Database &db = s_.service();
    // The functions below get a copy of the filter, so the count, the pages and the places agree
    // even if filter_ changes while the source is in use. The database is held by reference and
    // must outlive the source.
    const std::optional<OwnerFilter> filter = filter_;
    return ui::RowsModel::Source{
        .count = orderRegisterCount(db, filter),
        .read = [&db, tag, filter](int from, int count) { return orderRegisterPage(db, tag, filter, from, count); },
        .place = [&db, tag, filter](const QString &field, const QVariant &value) {
            // A place can be asked for by id or by order number. Another field, an unknown number
            // or an order without a place in this list gives -1.
            std::optional<qint64> id;
            if (field == u"id")
                id = value.toLongLong();
            else if (field == u"broj")
                id = findOrderByNumber(db, value.toString().trimmed());
            const std::optional<int> at = id ? orderRegisterPlace(db, tag, filter, *id) : std::nullopt;
            return at.value_or(-1);
        },
    };
}

void Nalog::rowChosen(const QVariantMap &row)
{
    s_.m.nalog = row.value(u"broj"_s).toString();
}

void Nalog::newDocument()
{
    // The session fields are set before the entry is built from the same session: "U" with no
    // number for a new order here, "I" with the order's number in changeDocument(), which also
    // leaves the filter alone.
    s_.m.stanal = u"U"_s;
    s_.m.menjamv = true;
    filter_.reset();  // a new order shows among all of them
    openEntry(new Unnal(s_, {}, this));
}

void Nalog::changeDocument(const QVariantMap &row)
{
    s_.m.stanal = u"I"_s;
    openEntry(new Unnal(s_, row.value(u"broj"_s).toString(), this));
}

// Refuses before it asks, so the user confirms nothing that cannot be done. A finished order is
// refused first, then one with an invoice or receipt number: zavrsen 0 with faktura 57 stops at
// the second test.
void Nalog::deleteDocument(const QVariantMap &row)
{
    if (row.value(u"zavrsen"_s).toInt() == 1) {
        s_.ui().message(u"Obratite paznju"_s, finishedOrderText());
        return;
    }
    if (row.value(u"faktura"_s).toInt() != 0 || row.value(u"racun"_s).toInt() != 0) {
        s_.ui().message(u"Obratite paznju"_s, invoicedOrderText());
        return;
    }
    if (upitaj(s_, this))
        deleteOrder(s_, row.value(u"broj"_s).toString());
}

void Nalog::rowMenu(const QString &field, const QVariantMap &row, const QPoint &)
{
    // Other columns have no reaction to a right click. The order is passed on by its id, not by
    // the number clicked.
    if (field == u"broj")
        toggleOrderMark(s_, row.value(u"id"_s).toLongLong());
}

void Nalog::setFilter()
{
    if (const std::optional<QString> typed =
            askOne(this, u"firfil"_s, u"Filter naloga"_s, u"Unesite ime firme:"_s, 30, u"Postavi"_s, s_.m.imefilter))
        s_.m.imefilter = typed->trimmed();
    // closed by its window box: the text set before applies again
    filter_ = OwnerFilter{s_.m.imefilter};
    refill(ui::ListStand::Last);
}

void Nalog::dropFilter()
{
    filter_.reset();
    refill(ui::ListStand::Last);
}

void Nalog::findInvoice()
{
    const std::optional<QString> typed =
        askOne(this, u"nadjif"_s, u"Nadji fakturu"_s, u"Broj fakture:"_s, 6, u"Nađi"_s, QString(6, u' '));
    // Closing the question without an answer leaves the list and its current row as they are.
    if (typed)
        showOrdered(u"faktura"_s, findOrderByInvoice(s_.service(), *typed));
}

void Nalog::findOrder()
{
    const std::optional<QString> typed =
        askOne(this, u"nadjin"_s, u"Nadji nalog"_s, QString(), 6, u"Nađi"_s, QString(6, u' '));
    if (typed)
        showOrdered(u"broj"_s, findOrderByNumber(s_.service(), *typed));
}

void Nalog::changeEvent(QEvent *e)
{
    ui::DocumentList::changeEvent(e);
    // saved changes show as soon as the register is in front again
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        redraw();
}

void Nalog::closeEvent(QCloseEvent *e)
{
    // The base class decides first and may refuse the close. The flag falls only when the window
    // really closes, and does so here because closing need not destroy the window.
    ui::DocumentList::closeEvent(e);
    if (e->isAccepted())
        s_.m.aktivan = false;
}

}  // namespace zuzaro
