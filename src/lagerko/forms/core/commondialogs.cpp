/*
 * Holds the small dialogs that several document forms share: a delete question, document finders
 * and note editors. The question and nadji wait for the user and leave their answer in the
 * session's publics. The other finders and the note editors return at once with an open window; a
 * finder reports its result later through the callback it was given. Two local helpers build these
 * windows, so each public function supplies just the name, texts, table and tag.
 */
#include "lagerko/forms/core/commondialogs.h"

#include "common/data/seek.h"
#include "common/ui/searchbox.h"
#include "common/ui/upitaj.h"
#include "lagerko/forms/core/noteeditor.h"

namespace lagerko {
namespace {

ui::SearchBox *finder(Session &s, QWidget *parent, const char *name, const QString &label, const char *table,
                      const char *tag, FoundRow show)
{
    auto *box = new ui::SearchBox(QStringLiteral("Pretrazivanje kalkulacija"), label, 9, parent);
    box->setObjectName(QString::fromLatin1(name));
    // The box frees itself on closing, so a caller must not use the returned pointer after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The slot runs after this function has returned, so it owns copies of the table, tag and
    // callback. The session is held by reference and must outlive the box. The callback is called
    // even when nothing matches, with an empty id.
    QObject::connect(box, &ui::SearchBox::searched, box,
                     [&s, table = QString::fromLatin1(table), tag = QString::fromLatin1(tag), show](const QString &text) {
                         show(data::seekTag(s.db(), table, tag, text));
                     });
    box->show();
    return box;
}

NoteEditor *noteEditor(Session &s, QWidget *parent, const char *name, const char *table)
{
    auto *editor = new NoteEditor(s, QString::fromLatin1(table), parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    return editor;
}

}  // namespace

bool upitaj(Session &s, QWidget *parent)
{
    s.m.oli = ui::Upitaj::ask(parent);
    return s.m.oli == u"D";
}

void nadji(Session &s, QWidget *parent)
{
    // exec blocks until the box is closed, so it can live on the stack, unlike the modeless
    // finders.
    ui::SearchBox box(QStringLiteral("Pretrazivanje dokumenata"), QStringLiteral("Unesite broj dokumenta koju trazite:"), 6,
                      parent);
    box.setObjectName(QStringLiteral("nadji"));
    box.setModal(true);
    if (box.exec() == QDialog::Accepted)
        s.m.brdok = box.text();
}

ui::SearchBox *nadjip(Session &s, QWidget *parent, FoundRow show)
{
    return finder(s, parent, "nadjip", QStringLiteral("Unesite broj ponude koju trazite:"), "zagpon", "brdok", std::move(show));
}

ui::SearchBox *nadjiup(Session &s, QWidget *parent, FoundRow show)
{
    return finder(s, parent, "nadjiup", QStringLiteral("Unesite broj fakture koju trazite:"), "uplate", "zadok", std::move(show));
}

ui::SearchBox *nadjif(Session &s, QWidget *parent, FoundRow show)
{
    return finder(s, parent, "nadjif", QStringLiteral("Unesite broj fakture koju trazite:"), "zagfak", "brdok", std::move(show));
}

ui::SearchBox *nadjiio(Session &s, QWidget *parent, FoundRow show)
{
    return finder(s, parent, "nadjiio", QStringLiteral("Unesite broj interne otp. koju trazite:"), "zagifak", "brdok",
                  std::move(show));
}

NoteEditor *unnap(Session &s, QWidget *parent)
{
    return noteEditor(s, parent, "unnap", "zagfak");
}

NoteEditor *unnapo(Session &s, QWidget *parent)
{
    return noteEditor(s, parent, "unnapo", "zagofak");
}

}  // namespace lagerko
