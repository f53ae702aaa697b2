/*
 * Lists goods without movement in a period and goods new in a period, in two windows that set up
 * their date boxes through one helper. In both, makeRows reads the boxes and hands them to a free
 * procedure with the session's database. The first stores the period in the session, the second
 * its group and manufacturer. The second also prints something other than its grid: printRows
 * converts the rows into a price list and printValues sets the switches of that layout.
 */
#include "lagerko/forms/reports/slowgoods.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/reports/slowgoods.h"

#include <QLineEdit>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

const QString kPriceList = u"llistaMP"_s;

// Both pointers are references to the caller's members and are set here. The first box is also
// returned, so that a constructor can give it the focus in the same statement.
ui::DateBox *periodBoxes(ui::BoxPanel &p, ui::DateBox *&od, ui::DateBox *&doDatuma, const QString &doCaption)
{
    od = p.date(u"oddat"_s, u"Od:"_s);
    doDatuma = p.date(u"dodat"_s, doCaption);
    od->setDate(QDate::currentDate());
    doDatuma->setDate(QDate::currentDate());
    return od;
}

}  // namespace

Nekurentna::Nekurentna(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"nekurentna"_s,
                     .title = u"Roba koja nije imala kretanje u  periodu"_s,
                     .columns = {{u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s},
                                 {u"jm"_s, u"Jm"_s}, {u"kolicina"_s, u"Kolicina na lageru"_s}},
                     .layout = u"nekurentna"_s,
                     .printCaption = u"Stampa"_s,
                     .clicks = ui::HeaderClicks::Ascending,
                     .exported = {u"Export"_s, u"roba-koja-stoji"_s, nekurentnaFields()}},
                    u"toprob2"_s, parent)
{
    ui::BoxPanel &p = parameters();
    // Has to run before anything reads od_ or do_, which have no value until this call.
    periodBoxes(p, od_, do_, u"Do:"_s)->setFocus();
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    // the list follows the box: one never entered restricts nothing
    proizvod_->clear();
    // Code and name are separate boxes, so both are cleared; otherwise a manufacturer's name would
    // stand beside an empty code.
    choiceName(proizvod_)->clear();
}

QList<QVariantMap> Nekurentna::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    return nekurentna(s_.db(), od_->date(), do_->date(), choiceCode(proizvod_));
}

QVariantMap Nekurentna::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    return v;
}

// Takes the dates from the boxes again, as values() does, so the session and the layout get the
// same period.
void Nekurentna::printing()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
}

// cena is put through inCents because the row table is borrowed from paragon; the export leaves
// the price out and carries only rb, sifra and naziv.
Novaroba::Novaroba(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"novaroba"_s,
                     .title = u"Nova roba u periodu"_s,
                     .columns = {{u"rb"_s, u"RB"_s}, {u"sifra"_s, u"Sifra"_s}, {u"naziv"_s, u"Naziv"_s}, {u"cena"_s, u"Cena"_s}},
                     .layout = kPriceList,
                     .printCaption = u"Cenovnik"_s,
                     .clicks = ui::HeaderClicks::Tagged,  // no column has a tag: the headings do nothing
                     .exported = {u"Excel"_s, u"nova_roba"_s, {u"rb"_s, u"sifra"_s, u"naziv"_s}}},
                    inCents(s.scratch->schema().at(u"paragon"_s), {u"cena"_s}), parent)
{
    ui::BoxPanel &p = parameters();
    periodBoxes(p, od_, do_, u"do:"_s)->setFocus();
    grupa_ = choiceBox(s_, p, Choice::Group, u"Robna grupa:"_s);
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
}

QList<QVariantMap> Novaroba::makeRows()
{
    // the boxes, blank included, are the current choices
    s_.m.grupa = Publics::blanks(4);
    // Both choices are blanked first and overwritten only by a code that is not empty, so a group
    // or manufacturer chosen earlier in another window does not linger. With the group box empty
    // and a manufacturer entered, m.grupa ends up blank and m.proizvod holds the code.
    s_.m.proizvod = Publics::blanks(6);
    if (!choiceCode(grupa_).isEmpty())
        s_.m.grupa = choiceCode(grupa_);
    if (!choiceCode(proizvod_).isEmpty())
        s_.m.proizvod = choiceCode(proizvod_);
    return novaroba(s_.db(), od_->date(), do_->date(), choiceCode(grupa_), choiceCode(proizvod_));
}

// The layout name is ignored: whatever is printed gets the current rows converted by
// novarobaPriceList.
QList<QVariantMap> Novaroba::printRows(const QString &) const
{
    return novarobaPriceList(rows());
}

QVariantMap Novaroba::printValues(const QString &layout) const
{
    // the price list's switches: values and selling prices shown, no total (ukupro)
    QVariantMap v = ProgramReport::printValues(layout);
    // insert replaces a value already present, so these four switches win over what the base class
    // supplied under the same keys.
    v.insert(u"vred"_s, true);
    v.insert(u"mlkol"_s, false);
    v.insert(u"mlnce"_s, false);
    v.insert(u"mlpce"_s, true);
    return v;
}

}  // namespace lagerko
