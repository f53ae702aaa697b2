/*
 * Holds the main menu as a fixed table and answers questions about access from it. The table is
 * built at the first call of meni and shared from then on; menuLevel and canEditRegister pass it
 * to the helpers in app together with a form name. A level changed in the table therefore changes
 * what both work from, with no second list to keep in step.
 */
#include "lagerko/proc/meni.h"

namespace lagerko {
namespace {

// Makes an entry that opens a form. The level is 0 unless given, so an entry without a third
// argument carries no level of its own.
MenuBar form(const char16_t *caption, const char *name, int level = 0)
{
    // The name is read as Latin-1 and the caption as UTF-16, so letters outside Latin-1 belong in
    // captions only.
    return {MenuBar::Kind::Form, QString::fromUtf16(caption), level, QString::fromLatin1(name), {}};
}

// Gives the separator between groups of entries: a MenuBar with its default values, which has
// neither caption nor form.
MenuBar line()
{
    return {};
}

// Puts the pads together from the inside out: the entries of each list first, then the pads that
// hold them. Each form name occurs once in these tables, and it must stay so for a lookup by name
// to have one answer.
QList<MenuPad> build()
{
    const QList<MenuBar> ulazi{
        form(u"Kalkulacije - uvoz", "kalkulacu"),
        form(u"Kalkulacije - domace", "kalkulac"),
        line(),
        form(u"VRD - Storno ulaz", "vrd"),
        line(),
        form(u"Lom - storno ulaz", "lom"),
        line(),
        form(u"Nivelacije pregled", "nivel"),
        form(u"Nivelacije automatske", "vpnivel"),
        form(u"Kartica robe sa nivelacijom", "nivprob"),
        line(),
        form(u"Medjuskladisnice", "medju"),
    };
    const QList<MenuBar> izlazi{
        form(u"Fakturisanje robe", "fakt"),
        form(u"Fakturisanje usluga", "fakto"),
        line(),
        form(u"Interne otpremnice", "ifakt"),
        line(),
        form(u"VRK - storno izlaz", "vrk"),
        line(),
        form(u"Reperzentacija - sopstvena potrosnja", "kalo"),
        line(),
        form(u"Kontakt sa kupcima", "konkup"),
        line(),
        form(u"Ponude - Profakture", "ponude"),
        line(),
        form(u"Reversi", "revers"),
    };
    // A list of its own because it becomes a submenu of the reports; it must be built before
    // izvestaji, which takes it in.
    const QList<MenuBar> topListaRobe{
        form(u"Top lista robe po kupcu", "toprob"),
        form(u"Top lista robe po proizvodjacu", "toppro"),
        form(u"Top lista robe po grupama", "topgrup"),
        form(u"Top lista robnih grupa", "topgrupe"),
        form(u"Top lista robe po kupcima", "topgrupek"),
        form(u"Top lista robnih grupa po kupcima", "topgrupek1"),
    };
    // The caption "Top lista robe" occurs twice here, once for the submenu and once for the form
    // toprob1 with level 10. Captions therefore do not identify an entry; the form name does.
    const QList<MenuBar> izvestaji{
        form(u"KEPU knjiga", "kepu"),
        line(),
        form(u"Azuriranje zaliha na dan", "azuriraj", 3),
        line(),
        form(u"Lager lista", "llista"),
        form(u"Lager lista na dan", "llistad"),
        form(u"Popisne liste", "popisne", 3),
        line(),
        form(u"Kartica robe", "robkar", 3),
        form(u"Promet robe po kolicinama", "prokol", 10),
        form(u"Roba na izlazu", "robizl", 10),
        line(),
        {MenuBar::Kind::List, QStringLiteral("Top lista robe"), 0, {}, topListaRobe},
        line(),
        form(u"Kartica komitenta", "karkom", 3),
        form(u"Kupci robe", "kuprob", 3),
        form(u"Kupci koji nisu kupovali", "nekupci", 3),
        form(u"Kupci koji su kupovali", "dakupci", 3),
        form(u"Kupci po robi", "promkup", 3),
        form(u"Knjiga faktura", "izfak", 10),
        form(u"Kartica svih kupaca", "karsvi", 10),
        form(u"Top lista kupaca", "topkup", 10),
        form(u"Roba po kupcima", "robkup", 3),
        line(),
        form(u"Roba na paragonima", "para4", 3),
        form(u"Porucivanje", "poruci", 3),
        form(u"Ponuda po robnim grupama", "ponudarg"),
        line(),
        form(u"Top lista robe", "toprob1", 10),
        form(u"Promet po danima", "promdan", 10),
        form(u"Promet artikla za period", "promkupgod"),
        form(u"Top lista robe za kalo rastur i lom", "toprob3"),
        form(u"Roba koja nije imala kretanje", "nekurentna", 3),
        form(u"Nova roba za period", "novaroba"),
        line(),
        form(u"Trazena roba", "pretraz"),
        form(u" Promet po proizvodjacima", "proproiz"),
    };
    // Registers and settings. The two Command entries carry the name of a text file where the
    // others carry a form name, and both have level 3.
    const QList<MenuBar> odrzavanje{
        form(u"Artikli - roba", "roba"),
        form(u"Komitenti", "komitenti", 3),
        form(u"Radnici", "radnici", 10),
        line(),
        form(u"Vrste zavisnih troskova", "vrstezav"),
        form(u"Tekuci racuni", "banke"),
        line(),
        form(u"Tarife", "tarife", 10),
        form(u"Poslovne jedinice", "magacin", 10),
        line(),
        form(u"Kurs", "kurs", 10),
        line(),
        form(u"Podaci o firmi", "firma", 10),
        line(),
        form(u"Text napomene", "napomena", 10),
        form(u"Text placanja", "textpla", 10),
        line(),
        form(u"Indexiranje", "fenix", 10),
        line(),
        form(u"Parametri za paragone", "zapar", 10),
        line(),
        {MenuBar::Kind::Command, QStringLiteral("Dnevni fiskalni izvestaj"), 3, QStringLiteral("cmd3.txt"), {}},
        {MenuBar::Kind::Command, QStringLiteral("Brisanje artikala iz kase"), 3, QStringLiteral("cmd7.txt"), {}},
        line(),
        form(u"Robne grupe", "grupe1", 10),
        form(u"Proizvodjaci", "proizvod", 10),
        line(),
        form(u"Lozinka za izmene", "mlozinka", 10),
    };
    // The order here is the order of the pads in the list. The last one, "Kraj rada", has no
    // entries under it, so code that walks the menu must accept an empty list.
    return {
        {QStringLiteral("Ulazi"), QStringLiteral("Alt+U"), 5, ulazi},
        {QStringLiteral("Izlazi"), QStringLiteral("Alt+I"), 3, izlazi},
        {QString::fromUtf16(u"Izveštaji"), QStringLiteral("Alt+I"), 0, izvestaji},
        {QStringLiteral("Odrzavanje maticnih podataka"), QStringLiteral("Alt+O"), 2, odrzavanje},
        {QStringLiteral("Kraj rada"), QStringLiteral("Alt+K"), 0, {}},
    };
}

}  // namespace

const QList<MenuPad> &meni()
{
    // Built once, at the first call, and kept to the end of the program, so the reference handed
    // out stays valid and callers need no copy.
    static const QList<MenuPad> menu = build();
    return menu;
}

std::optional<int> menuLevel(const QString &formName)
{
    return app::menuLevel(meni(), formName);
}

// Decides by the user's prio against the menu entry of the form, so the right to edit a register
// follows the right to open it from the menu. The name must be the form name from the table, such
// as "tarife", not the caption.
bool canEditRegister(const Session &s, const QString &formName)
{
    return app::opensFromMenu(meni(), formName, s.user.prio);
}

}  // namespace lagerko
