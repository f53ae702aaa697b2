/*
 * Runs the services catalogue over the service container, where the list serves for choosing and
 * the boxes for editing. Each row shown is copied into the session publics, so a caller finds the
 * service there after the window closes. An event filter on the list makes a key press close the
 * window, and a new entry begins as a copy of the service with the last code.
 */
#include "zuzaro/forms/core/usluge.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

// The code is typed and not proposed, and a duplicate has one message for leaving the box and one
// for saving. The price pcena has a box but no list column.
ui::RegisterDescription uslugeDescription()
{
    return {
        .name = u"usluge"_s,
        .title = u"Usluge"_s,
        .table = u"usluge"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru usluge!"_s, .proposed = false,
                 .refusedOnLeave = true, .leaveMessage = u"Ne mozete uneti postojecu sifru usluga!"_s},
        .columns = {{.field = u"sifra"_s, .header = u"Sifra usluge"_s, .tag = u"sifra"_s, .keepsRow = true},
                    {.field = u"opis"_s, .header = u"Opis"_s},
                    {.field = u"sati"_s, .header = u"Sati"_s},
                    {.field = u"jm"_s, .header = u"JM"_s}},
        .fields = {{.name = u"opis"_s, .caption = u"Naziv:"_s},
                   {.name = u"sati"_s, .caption = u"Radni sati:"_s, .kind = Kind::Number},
                   {.name = u"jm"_s, .caption = u"Jed. mere:"_s},
                   {.name = u"pcena"_s, .caption = u"Cena usluge bez PDV:"_s, .kind = Kind::Number}},
        .search = {.field = u"opis"_s, .tag = u"opis"_s, .caption = u"Unesite deo naziva usluge:"_s,
                   .reachesEqualNames = true},
        .moreSearches = {{.field = u"sifra"_s, .tag = u"sifra"_s, .caption = u"Unesite sifru usluge:"_s,
                          .box = u"trazisifru"_s, .fromStart = true, .orFollowing = true}},
        .boxRows = 5,
    };
}

// A modifier pressed alone must not count as a key, or reaching for Shift would already close the
// window.
bool onlyModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

}  // namespace

Usluge::Usluge(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.service(), uslugeDescription(), parent, opened)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The filter sits on the list alone, so keys typed in the search and entry boxes work as
    // usual.
    list()->installEventFilter(this);
}

// These publics are the result of a pick, so they must be set on each row change, before a key can
// close the window. The price is not among them.
void Usluge::rowShown(const data::RegisterRecord &row)
{
    Publics &m = s_.m;
    m.usluga = row.text(u"sifra"_s);
    m.nazusl = row.text(u"opis"_s);
    m.sati = core::Decimal::fromVariant(row.values.value(u"sati"_s));
    m.jm = row.text(u"jm"_s);
}

// If idOf() finds no row for the last code, as in an empty table, nothing is copied and the entry
// keeps its starting values.
void Usluge::entryStarted()
{
    // a new service starts from the last one in code order
    if (mode() == Mode::New)
        if (const std::optional<qint64> last = table().idOf(table().lastCode()))
            showRow(last);
}

// The base form makes this button, so it is found by name, which begins with the search's box name
// "trazisifru". It is hidden while an entry is open.
void Usluge::modeEntered(Mode m)
{
    if (auto *codeSearch = findChild<QPushButton *>(u"trazisifrudugme"_s))
        codeSearch->setVisible(m == Mode::Browse);
}

bool Usluge::eventFilter(QObject *watched, QEvent *e)
{
    // Qt sends a ShortcutOverride before the KeyPress. Accepting the first keeps a window shortcut
    // from taking the key, and the second closes the window. The Down arrow goes the same way: it
    // closes the window and does not move the row.
    if (watched == list() && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (!onlyModifier(key->key())) {
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();  // the key reaches the list, whatever the window's shortcuts
                return true;
            }
            close();
            return true;
        }
    }
    return ProgramRegister::eventFilter(watched, e);
}

}  // namespace zuzaro
