/*
 * Builds the payments register from one description and adds the handling of the partner to what
 * the register base does. The session's publics sifkupdob and nazkupdob carry the partner between
 * this form and other code: showing a row, starting a new payment or choosing a code writes them,
 * and codeOffered reads the code back. The partner's name has a box but is no field of the
 * description, so write puts it into the entry just before the base stores it.
 */
#include "zuzaro/forms/receipts/uplate.h"

#include "common/trade/partners.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"

#include <QAction>
#include <QLineEdit>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

constexpr int kNameWidth = 30;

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
                               .nameBox = u"naziv"_s, .title = u"Poruka!!!!"_s,
                               .missing = u"Zao mi je ali takav komitent ne postoji"_s}},
                   {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = Kind::Date},
                   {.name = u"zadok"_s, .caption = u"Dokument zaduzenja:"_s},
                   {.name = u"podok"_s, .caption = u"Dokument uplate:"_s},
                   {.name = u"iznos"_s, .caption = u"Iznos:"_s, .kind = Kind::Number, .width = 11, .scale = 2},
                   {.name = u"banka"_s, .caption = u"Placanje preko banke:"_s, .width = 1, .initial = u"D"_s},
                   {.name = u"euro"_s, .caption = u"Euro:"_s, .kind = Kind::Number, .width = 11, .scale = 2}},
        .boxRows = 4,
        .takesOver = false,
    };
}

}  // namespace

Uplate::Uplate(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.service(), uplateDescription(), parent, opened)
{
    // The box exists because the base was built from the description first. The name must stay
    // equal to the lookup's nameBox, or name_ is null when rowShown uses it.
    name_ = findChild<QLineEdit *>(u"naziv"_s);
    s_.m.sifkupdob = QString(6, u' ');
    auto *izlaz = new QAction(u"Izlaz"_s, this);
    connect(izlaz, &QAction::triggered, this, &QWidget::close);
    addBrowseAction(izlaz);
}

void Uplate::rowShown(const data::RegisterRecord &row)
{
    name_->setText(row.text(u"naziv"_s));
    s_.m.sifkupdob = row.text(u"kupdob"_s);
    s_.m.nazkupdob = row.text(u"naziv"_s);
}

void Uplate::entryStarted()
{
    // Only a new payment gets a blank partner, today's date and the session's rate; in other modes
    // the values already shown stay.
    if (mode() != Mode::New)
        return;
    s_.m.sifkupdob = QString(6, u' ');
    s_.m.nazkupdob = QString(kNameWidth, u' ');
    name_->clear();
    if (auto *datum = findChild<ui::DateBox *>(u"datum"_s))
        datum->setDate(QDate::currentDate());
    if (auto *euro = findChild<ui::NumberBox *>(u"euro"_s))
        euro->setValue(s_.m.kurs);
}

std::optional<QString> Uplate::lookedUpName(const ui::RegisterLookup &l, const QString &code) const
{
    if (l.table != u"kupdob")
        return ProgramRegister::lookedUpName(l, code);
    // a stored payment shows the name it was saved with
    if (mode() == Mode::Browse)
        if (const std::optional<data::RegisterRecord> row = currentRow(); row && row->text(u"kupdob"_s) == code.trimmed())
            return row->text(u"naziv"_s);
    // the partners are the trade container's
    const data::Found<trade::Partner> p = trade::findPartner(s_.trade(), code);
    // No value means that the code is unknown, which differs from a partner found with an empty
    // name.
    return p ? std::optional(p->naziv) : std::nullopt;
}

std::optional<QString> Uplate::codeOffered(const ui::RegisterField &f)
{
    if (f.name != u"kupdob")
        return std::nullopt;
    return s_.m.sifkupdob;
}

void Uplate::codeChosen(const ui::RegisterField &f, const QString &code, const QString &name)
{
    // An emptied code box leaves the publics as they were, so the last partner is still the one
    // codeOffered returns.
    if (f.name != u"kupdob" || code.trimmed().isEmpty())
        return;
    // The name is the one handed in, while code, address and town come from the partner found.
    // When none is found, all four publics keep their old values.
    if (const data::Found<trade::Partner> p = trade::findPartner(s_.trade(), code)) {
        s_.m.sifkupdob = p->kupdob;
        s_.m.nazkupdob = name;
        s_.m.adrkupdob = p->adresa;
        s_.m.meskupdob = p->mesto;
    }
}

Uplate::Written Uplate::write(const Entry &entry)
{
    Entry e = entry;
    // Trimming comes before the cut, so leading blanks don't use up the width: a name of 34
    // letters is stored as its first 30.
    e.values.insert(u"naziv"_s, name_->text().trimmed().left(kNameWidth));
    return ProgramRegister::write(e);
}

}  // namespace zuzaro
