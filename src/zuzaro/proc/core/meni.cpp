/*
 * Builds the main menu as data and answers from it who may open or edit what. The level in a bar
 * is the single source for menuLevel and canEditRegister, so changing it also changes who gets a
 * register's editing buttons. menuState adds what varies by session: the user's level, the
 * available forms and the open work-order register.
 */
#include "zuzaro/proc/core/meni.h"

namespace zuzaro {
namespace {

using app::MenuBar;
using app::MenuPad;

// A bar given no level gets 0.
MenuBar form(const char16_t *caption, const char *name, int level = 0)
{
    return {MenuBar::Kind::Form, QString::fromUtf16(caption), level, QString::fromLatin1(name), {}, {}};
}

// A default MenuBar stands for the line between groups of bars.
MenuBar line()
{
    return {};
}

QList<MenuPad> build()
{
    const QList<MenuBar> izvestaji{
        form(u"Kartica vozila", "karvoz"),
        // the same form as "Ucinak radnika" below, so from the same level
        form(u"Ucinak radnika za period", "ucrad", 10),
        line(),
        form(u"Dnevni fiskalni izvestaj", "fiskalni"),
        form(u"Brisanje artikala iz kase", "briart"),
        line(),
        form(u"Adresar vozila", "adrvoz"),
        line(),
        form(u"Promet i ruc", "promet", 10),
        form(u"Ucinak radnika", "ucrad", 10),
        line(),
        form(u"Specifikacija racuna", "specfak"),
        form(u"Specifikacija radnih naloga", "specrn"),  // a form the program does not have
    };
    // "radnici" alone has a level here, 11: a user of level 10 cannot open it from the menu, nor
    // use its editing buttons when it is opened as a pick-list.
    const QList<MenuBar> sifrarnici{
        form(u"Komitenti", "komitenti"), line(),
        form(u"Vozila", "vozila"),       line(),
        form(u"Radnici", "radnici", 11), line(),
        form(u"Roba", "roba"),           line(),
        form(u"Podaci o firmi", "firma"), line(),
        form(u"Kurs", "kurs"),           line(),
        form(u"Sifarnik usluga", "usluge"),
    };
    const QList<MenuBar> fiskalni{
        form(u"X - Presek stanja", "fispre35"),
        form(u"Z - Dnevni izvestaj", "fisdne35"),
        line(),
        form(u"Stampanje proizvoljnih fiskala", "sfiskalni"),
    };
    // A pad either opens its target directly, as "Radni nalog" does, or drops its bars; "Kraj
    // rada" carries neither.
    return {
        {.caption = QStringLiteral("Radni nalog"), .key = QStringLiteral("Alt+R"), .target = QStringLiteral("nalog"),
         .disabledWhile = workOrderRegisterOpen()},
        {.caption = QStringLiteral("Izvestaji"), .key = QStringLiteral("Alt+I"), .bars = izvestaji},
        {.caption = QStringLiteral("Sifrarnici"), .key = QStringLiteral("Alt+S"), .bars = sifrarnici},
        {.caption = QStringLiteral("Fiskalni izvestaji"), .key = QStringLiteral("Alt+F"), .bars = fiskalni},
        {.caption = QStringLiteral("Kraj rada"), .key = QStringLiteral("Alt+K")},
    };
}

}  // namespace

const QList<MenuPad> &meni()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<MenuPad> menu = build();
    return menu;
}

std::optional<int> menuLevel(const QString &form)
{
    return app::menuLevel(meni(), form);
}

bool canEditRegister(const Session &s, const QString &formName)
{
    return app::opensFromMenu(meni(), formName, s.user.prio);
}

app::MenuState menuState(const Session &s, std::function<bool(const QString &form)> canOpen)
{
    app::MenuState state;
    state.level = s.user.prio;
    state.canOpen = std::move(canOpen);
    // The session is captured by reference and must outlive the state. m.aktivan is read at each
    // question, so the pad follows the register, whereas the level above is a copy and needs a new
    // state after another login. A condition of any other name does not hold.
    state.holds = [&s](const QString &condition) { return condition == workOrderRegisterOpen() && s.m.aktivan; };
    return state;
}

}  // namespace zuzaro
