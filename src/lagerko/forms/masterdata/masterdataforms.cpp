/*
 * Connects the master data forms to the rest of the program by name. registerMasterdataForms()
 * gives the registry one factory per form, and a factory builds its form when it is called.
 * registerMasterdataPickLists() gives the program's pick-lists a function that opens a register
 * for choosing, and for the code lists also a lookup of typed codes made by codeIn(). These
 * pick-list functions and lookups keep a reference to the session, so it must outlive them.
 */
#include "common/ui/picklists.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/shared/programregister.h"
#include "lagerko/forms/masterdata/banke.h"
#include "lagerko/forms/masterdata/firma.h"
#include "lagerko/forms/masterdata/grupe.h"
#include "lagerko/forms/masterdata/grupe1.h"
#include "lagerko/forms/masterdata/komitenti.h"
#include "lagerko/forms/masterdata/kurs.h"
#include "lagerko/forms/masterdata/magacin1.h"
#include "lagerko/forms/masterdata/napomena.h"
#include "lagerko/forms/masterdata/proizvod.h"
#include "lagerko/forms/masterdata/roba.h"
#include "lagerko/forms/masterdata/sklop.h"
#include "lagerko/forms/masterdata/tarife.h"
#include "lagerko/forms/masterdata/textpla.h"
#include "lagerko/forms/masterdata/textpor.h"
#include "lagerko/forms/masterdata/vozila.h"
#include "lagerko/forms/masterdata/vrstezav.h"
#include "lagerko/forms/masterdata/zamena.h"
#include "lagerko/forms/masterdata/zapar.h"

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// A typed code looked up in `table` by its code field; a numeric code holds digits only.
ui::PickLists::Lookup codeIn(Session &s, const QString &table, const QString &field, const QString &missing)
{
    // The table and field names are copied into the function, because it runs after the strings
    // passed in here are gone; the session is held by reference.
    return {[&s, table, field](const QString &code) -> std::optional<data::RegisterRecord> {
                // A new table object for each lookup, so nothing is kept between two typed codes.
                data::RegisterTable t(s.db(), table, field);
                // `field` has to be one that the definition of `table` knows, since the result is
                // used straight away.
                const data::Field *f = t.definition().field(field);
                // For a numeric field "12" goes on to the table, while "12a", "-1" and an empty
                // code are answered as not found without a lookup.
                if (f->type == data::FieldType::Numeric && !QRegularExpression(u"^[0-9]+$"_s).match(code).hasMatch())
                    return std::nullopt;
                return t.withCode(code);
            },
            missing};
}

}  // namespace

// One line per form, under the name the menu and the other forms use.
void registerMasterdataForms(FormRegistry &forms)
{
    // partners, warehouses, company data
    forms.add(QStringLiteral("komitenti"), [](Session &s, QWidget *parent) { return new Komitenti(s, parent); });
    // Just the Magacin twin is registered here; the other twin gets its entry among the pick-lists
    // below.
    forms.add(QStringLiteral("magacin"),
              [](Session &s, QWidget *parent) { return new Magacin1(s, Magacin1::Twin::Magacin, parent); });
    forms.add(QStringLiteral("firma"), [](Session &s, QWidget *parent) { return new Firma(s, parent); });
    forms.add(QStringLiteral("zapar"), [](Session &s, QWidget *parent) { return new Zapar(s, parent); });
    // code lists, tariffs, bank accounts, exchange rates
    forms.add(QStringLiteral("grupe1"), [](Session &s, QWidget *parent) { return new Grupe1(s, parent); });
    forms.add(QStringLiteral("proizvod"), [](Session &s, QWidget *parent) { return new Proizvod(s, parent); });
    forms.add(QStringLiteral("textpla"), [](Session &s, QWidget *parent) { return new Textpla(s, parent); });
    forms.add(QStringLiteral("napomena"), [](Session &s, QWidget *parent) { return new Napomena(s, parent); });
    forms.add(QStringLiteral("vrstezav"), [](Session &s, QWidget *parent) { return new Vrstezav(s, parent); });
    forms.add(QStringLiteral("textpor"), [](Session &s, QWidget *parent) { return new Textpor(s, parent); });
    forms.add(QStringLiteral("grupe"), [](Session &s, QWidget *parent) { return new Grupe(s, parent); });
    forms.add(QStringLiteral("tarife"), [](Session &s, QWidget *parent) { return new Tarife(s, parent); });
    forms.add(QStringLiteral("banke"), [](Session &s, QWidget *parent) { return new Banke(s, parent); });
    forms.add(QStringLiteral("kurs"), [](Session &s, QWidget *parent) { return new Kurs(s, parent); });
    // goods
    forms.add(QStringLiteral("roba"), [](Session &s, QWidget *parent) { return new Roba(s, parent); });
    forms.add(QStringLiteral("vozila"), [](Session &s, QWidget *parent) { return new Vozila(s, parent); });
    forms.add(QStringLiteral("sklop"), [](Session &s, QWidget *parent) { return new Sklop(s, parent); });
    forms.add(QStringLiteral("zamena"), [](Session &s, QWidget *parent) { return new Zamena(s, parent); });
}

// One line per pick-list: its name, the field a code box takes, the register.
void registerMasterdataPickLists(Session &s)
{
    // A list and its table need not share a name: grupe1 opens the Grupe1 form, but its typed
    // codes are looked up in the table grupa.
    ui::PickLists &lists = ui::PickLists::program();
    // code lists, tariffs, bank accounts: a typed code is looked up in their table
    lists.add(u"grupe1"_s, u"grupa"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Grupe1>(s, parent); },
              codeIn(s, u"grupa"_s, u"grupa"_s, u"Zao mi je ali ne postoji takva grupa!"_s));
    lists.add(u"proizvod"_s, u"sifra"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Proizvod>(s, parent); },
              codeIn(s, u"proizvod"_s, u"sifra"_s, u"Zao mi je ali ne postoji takav proizvodjac!"_s));
    lists.add(u"vrstezav"_s, u"sifra"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Vrstezav>(s, parent); },
              codeIn(s, u"vrstezav"_s, u"sifra"_s, u"Zao mi je ali takav zav. trosak ne postoji"_s));
    lists.add(u"tarife"_s, u"sifra"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Tarife>(s, parent); },
              codeIn(s, u"tarife"_s, u"sifra"_s, u"Zao mi je ali takva tarifa ne postoji"_s));
    // The list and its lookup have to name the same code field, here banka, or a picked row and a
    // typed code would be matched on different fields.
    lists.add(u"banke"_s, u"banka"_s, [&s](QWidget *parent) { return ProgramRegister::pickFrom<Banke>(s, parent); },
              codeIn(s, u"banke"_s, u"banka"_s, u"Zao mi je ali ne postoji takva banka!"_s));
    // partners and warehouses
    lists.add(QStringLiteral("komitenti"), QStringLiteral("kupdob"),
              [&s](QWidget *parent) { return ProgramRegister::pickFrom<Komitenti>(s, parent); });
    // Each twin is listed under its own name with the same code field, so the list a box names
    // decides which session variable is filled. The function copies `twin`, as the loop variable
    // does not last.
    for (const auto twin : {Magacin1::Twin::Magacin, Magacin1::Twin::Magacin1})
        lists.add(twin == Magacin1::Twin::Magacin ? QStringLiteral("magacin") : QStringLiteral("magacin1"),
                  QStringLiteral("magacin"), [&s, twin](QWidget *parent) {
                      // Built directly, since the twin has to reach the constructor and pickFrom()
                      // is given only a session and a parent. The form lives on the stack and is
                      // gone once pick() has returned.
                      Magacin1 form(s, twin, parent, ProgramRegister::Opened::AsPickList);
                      return form.pick();
                  });
    // No lookup goes with this list, nor with komitenti and the two warehouse lists, so codeIn()
    // plays no part in their typed codes.
    lists.add(QStringLiteral("roba"), QStringLiteral("sifrob"),
              [&s](QWidget *parent) { return ProgramRegister::pickFrom<Roba>(s, parent); });
}

}  // namespace lagerko
