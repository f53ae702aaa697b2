/*
 * Keeps the register of payments: what it shows, how a new entry begins, what is added on writing
 * and how a row is found. The ProgramRegister base does the editing and storing and calls
 * rowShown, entryStarted and write at its own moments. The partner of the shown row is kept in
 * s_.m, where the session holds it. Both searches, by document and by date, end in showFound with
 * the id of a row and the order to list in.
 */
#include "lagerko/forms/offers/uplate.h"

#include "common/core/texts.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/core/commondialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::Field::Kind;

const QString kMissingPartner = u"Zao mi je ali takav kupac ne postoji"_s;

// Two positions matter elsewhere: "kupdob" has to stay the first field, because write takes its
// lookup from fields.front(), and "datum" has to stay the first column, because byDate answers to
// column 0. "naziv" is a column without a box, so its value comes from write.
ui::RegisterDescription uplateDescription()
{
    return {
        .name = u"uplate"_s,
        .title = u"Uplate"_s,
        .table = u"uplate"_s,
        .code = {.tag = u"datum"_s},
        .columns = {{.field = u"datum"_s, .header = u"Datum"_s, .tag = u"datum"_s, .keepsRow = true},
                    {.field = u"kupdob"_s, .header = u"Sifra"_s},
                    {.field = u"naziv"_s, .header = u"Komitent"_s},
                    {.field = u"zadok"_s, .header = u"Zaduzenje"_s},
                    {.field = u"podok"_s, .header = u"Odobrenje"_s},
                    {.field = u"iznos"_s, .header = u"Iznos"_s},
                    {.field = u"banka"_s, .header = u"Banka"_s}},
        .fields = {{.name = u"kupdob"_s, .caption = u"Komitent:"_s, .kind = Kind::Code, .pickList = u"komitenti"_s,
                    .lookup = {.table = u"kupdob"_s, .codeField = u"kupdob"_s, .nameField = u"naziv"_s,
                               .nameBox = u"nazkupdob"_s, .title = u"Poruka!!!!"_s, .missing = kMissingPartner}},
                   {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
                   {.name = u"zadok"_s, .caption = u"Dokument zaduzenja:"_s},
                   {.name = u"podok"_s, .caption = u"Dokument uplate:"_s},
                   {.name = u"iznos"_s, .caption = u"Iznos:"_s, .kind = Kind::Number, .width = 9},
                   {.name = u"banka"_s, .caption = u"Placanje preko banke:"_s, .initial = u"D"_s},
                   {.name = u"euro"_s, .caption = u"Euro:"_s, .kind = Kind::Number, .width = 9}},
        .boxRows = 4,
        .takesOver = false,
    };
}

}  // namespace

// Six blanks in sifkupdob stand for no partner until a row is shown, the same value entryStarted
// sets for a new payment.
Uplate::Uplate(Session &s, QWidget *parent) : ProgramRegister(s, uplateDescription(), parent)
{
    s_.m.sifkupdob = QString(6, u' ');
    auto *partner = findChild<ui::CodeBox *>(u"kupdob"_s);
    // With this policy a right click emits a signal in place of opening the edit box's usual menu,
    // and the signal opens the pick list.
    partner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(partner, &QWidget::customContextMenuRequested, partner, &ui::CodeBox::pick);

    auto *nadji = new QAction(u"Nadji uplatu"_s, this);
    connect(nadji, &QAction::triggered, this, &Uplate::nadjiUplatu);
    addBrowseAction(nadji);
    auto *izlaz = new QAction(u"Izlaz"_s, this);
    connect(izlaz, &QAction::triggered, this, &QWidget::close);
    addBrowseAction(izlaz);
    // after the shell's own handling of the click, which keeps the row
    connect(list()->horizontalHeader(), &QHeaderView::sectionClicked, this, &Uplate::byDate);
}

// The name comes from the payment's own row, so it is the one stored with it even if the partner
// has since been renamed.
void Uplate::rowShown(const data::RegisterRecord &row)
{
    s_.m.sifkupdob = row.text(u"kupdob"_s);
    s_.m.nazkupdob = row.text(u"naziv"_s);
}

// Only a new payment gets proposals; an edited one keeps its date, rate and the partner set by
// rowShown. The partner is blanked so that the row shown before does not pass for the partner of
// the new payment.
void Uplate::entryStarted()
{
    if (mode() != Mode::New)
        return;
    s_.m.sifkupdob = QString(6, u' ');
    s_.m.nazkupdob = QString(30, u' ');
    findChild<ui::DateBox *>(u"datum"_s)->setDate(QDate::currentDate());
    findChild<ui::NumberBox *>(u"euro"_s)->setValue(s_.m.kurs);
}

// Works on a copy, since the entry is constant, and adds the name before the base class writes. An
// empty code skips the lookup and gets an empty name, which also replaces the old name when the
// partner is removed from a payment.
Uplate::Written Uplate::write(const Entry &entry)
{
    // the name the partner has now, kept with the payment
    Entry named = entry;
    const QString code = entry.values.value(u"kupdob"_s).toString().trimmed();
    const std::optional<QString> name =
        code.isEmpty() ? std::nullopt : lookedUpName(description().fields.front().lookup, code);
    named.values.insert(u"naziv"_s, name.value_or(QString()));
    return ProgramRegister::write(named);
}

// The dialog answers through the callback, with no id when nothing was found; showFound receives
// either result.
void Uplate::nadjiUplatu()
{
    nadjiup(s_, this, [this](std::optional<qint64> id) { showFound(id, u"zadok"_s); });
}

// If three payments share 5 May and the third is current, a click on "Datum" goes to the first of
// the three. The query sorts by the ordering the database gives for this table and field, so that
// payments of one date have a settled first. Clicks on other columns, or during an entry, change
// nothing.
void Uplate::byDate(int column)
{
    if (column != 0 || mode() != Mode::Browse)
        return;
    // An empty list has no current row and so no date to search by.
    const std::optional<data::RegisterRecord> at = currentRow();
    if (!at)
        return;
    const QVariant first = s_.db().scalar(
        u"SELECT id FROM uplate WHERE datum = ? ORDER BY "_s + s_.db().orderBy(u"uplate", u"datum") + u" LIMIT 1"_s,
        {at->values.value(u"datum"_s)});
    showFound(first.isValid() ? std::optional(first.toLongLong()) : std::nullopt, u"datum"_s);
}

}  // namespace lagerko
