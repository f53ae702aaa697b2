/*
 * Runs the warehouse register, with one class serving both twins over the same table. The twin
 * settles two things: the name the form goes by and the session variable that receives the code.
 * Showing a row, or taking it over, puts its padded code into that variable by way of rowShown().
 * A new warehouse is written by noviMagacin() with a progress label, a changed one by the base
 * class, and a delete is turned down.
 */
#include "lagerko/forms/masterdata/magacin1.h"

#include "lagerko/proc/masterdata/warehouses.h"
#include "lagerko/proc/meni.h"

#include <QApplication>
#include <QLabel>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

constexpr int kCodeWidth = 5;

ui::RegisterDescription magacinDescription(Magacin1::Twin twin)
{
    return {
        .name = twin == Magacin1::Twin::Magacin ? u"magacin"_s : u"magacin1"_s,
        .title = u"Magacini"_s,
        .table = u"magacin"_s,
        .code = {.field = u"magacin"_s, .caption = u"Magacin:"_s, .tag = u"magacin"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru magacina!"_s},
        .columns = {{u"magacin"_s, u"Magacin"_s, {}, true},
                    {u"naziv"_s, u"Naziv"_s, {}, true},
                    {u"adresa"_s, u"Adresa"_s, {}, true},
                    {u"mesto"_s, u"Mesto"_s, {}, true},
                    {u"ptt"_s, u"Ptt"_s, {}, true}},
        .fields = {
            {.name = u"naziv"_s, .caption = u"Naziv:"_s},
            {.name = u"adresa"_s, .caption = u"Adresa:"_s},
            {.name = u"ptt"_s, .caption = u"Ptt broj:"_s, .inputMask = u"00000"_s},
            {.name = u"mesto"_s, .caption = u"Mesto:"_s},
        },
    };
}

}  // namespace

Magacin1::Magacin1(Session &s, Twin twin, QWidget *parent, Opened opened)
    : ProgramRegister(s, magacinDescription(twin), parent, opened), twin_(twin)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // both twins are the warehouse register: its menu level edits it
    if (opened == Opened::AsPickList)
        setEditingAllowed(canEditRegister(s_, u"magacin"_s));
    // the progress line of a new warehouse's stock rows
    napredak_ = new QLabel(this);
    napredak_->setObjectName(u"napredak"_s);
    napredak_->setMinimumWidth(napredak_->fontMetrics().horizontalAdvance(u"Upisujem: MMMMMMMMMMMMM"_s));
    placeBesideBoxes(napredak_);
}

QString &Magacin1::variable()
{
    // Returned by reference, so an assignment to variable() lands in the session itself.
    return twin_ == Twin::Magacin ? s_.m.magacin : s_.m.magacinz;
}

void Magacin1::rowShown(const data::RegisterRecord &row)
{
    // Padded to the code width: "12" is stored with three blanks after it, and Roba::addDetails()
    // trims m.magacin again for its stock query.
    variable() = row.text(u"magacin"_s).leftJustified(kCodeWidth, u' ');
}

void Magacin1::takenOver(const data::RegisterRecord &row)
{
    rowShown(row);
}

bool Magacin1::confirmDelete()
{
    // the question is asked, but whatever the answer nothing is removed
    ProgramRegister::confirmDelete();
    if (const std::optional<data::RegisterRecord> row = currentRow())
        rowShown(*row);
    return false;
}

std::optional<QString> Magacin1::proposedCode()
{
    return QString();  // the user types the code
}

Magacin1::Written Magacin1::write(const Entry &entry)
{
    if (entry.id)
        return ProgramRegister::write(entry);
    using Outcome = Written::Outcome;
    // Run twice: before the write a valid result means the code is taken, and after it the same
    // query gives the id of the new row.
    const auto id = [&] { return s_.db().scalar(u"SELECT id FROM magacin WHERE magacin = ?"_s, {entry.code}); };
    if (const QVariant taken = id(); taken.isValid())
        return {Outcome::CodeTaken, taken.toLongLong()};
    const auto text = [&](const char *field) { return entry.values.value(QString::fromLatin1(field)).toString(); };
    // The values are matched by position, with ptt before mesto, so a swapped pair of texts would
    // still compile.
    const bool written = noviMagacin(s_, {entry.code, text("naziv"), text("adresa"), text("ptt"), text("mesto")},
                                     [this](const QString &sifrob) {
                                         napredak_->setText(u"Upisujem: "_s + sifrob);
                                         // Lets the label paint between rows; clicks and keys are
                                         // held back, so the user cannot start another action
                                         // halfway through.
                                         QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                     });
    // Cleared before the result is looked at, so a refused write leaves no old code on the label
    // either.
    napredak_->clear();
    if (!written)
        return {};
    return {Outcome::Written, id().toLongLong()};
}

}  // namespace lagerko
