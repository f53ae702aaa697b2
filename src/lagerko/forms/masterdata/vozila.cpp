/*
 * Runs the vehicle register and saves through sacuvajVozilo instead of a plain row write. The
 * constructor freezes the session's article in a read-only box, and write puts that article into
 * each vehicle together with the typed values. Taking a row over hands its code on in m.vozilo;
 * merely moving between rows does not.
 */
#include "lagerko/forms/masterdata/vozila.h"

#include "common/ui/datebox.h"
#include "lagerko/proc/masterdata/vehicles.h"

#include <QFormLayout>
#include <QLineEdit>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

// The names given to the fields here are also the keys that write reads from the entry and the
// name codeProposed looks up. nap2 and nap3 have empty captions because they continue the note
// begun in nap1.
ui::RegisterDescription vozilaDescription()
{
    return {
        .name = u"vozila"_s,
        .title = u"Vozila"_s,
        .table = u"vozila"_s,
        .code = {.field = u"vozilo"_s, .caption = u"Šifra vozila:"_s, .tag = u"vozilo"_s},
        .columns = {{u"vozilo"_s, u"Vozilo"_s, u"vozilo"_s}, {u"datnab"_s, u"Nabavljeno"_s, u"datnab"_s},
                    {u"datpro"_s, u"Prodato"_s, u"datpro"_s}, {u"motor"_s, u"Broj motora"_s, u"motor"_s},
                    {u"sasija"_s, u"Broj šasije"_s, u"sasija"_s}},
        .fields = {
            {.name = u"datnab"_s, .caption = u"Nabavljeno:"_s, .kind = Kind::Date},
            {.name = u"datpro"_s, .caption = u"Prodato:"_s, .kind = Kind::Date},
            {.name = u"motor"_s, .caption = u"Broj motora:"_s},
            {.name = u"sasija"_s, .caption = u"Broj šasije:"_s},
            {.name = u"model"_s, .caption = u"Marka i tip:"_s},
            {.name = u"godiste"_s, .caption = u"God. proiz.:"_s, .kind = Kind::Number},
            {.name = u"snaga"_s, .caption = u"Snaga motora:"_s, .kind = Kind::Number},
            {.name = u"zapremina"_s, .caption = u"Zapremina:"_s, .kind = Kind::Number},
            {.name = u"boja"_s, .caption = u"Boja vozila:"_s},
            {.name = u"nap1"_s, .caption = u"Napomena:"_s},
            {.name = u"nap2"_s, .caption = QString()},
            {.name = u"nap3"_s, .caption = QString()},
        },
        .search = {.field = u"sasija"_s, .tag = u"sasija"_s, .caption = u"Broj šasije:"_s, .fromStart = true},
    };
}

}  // namespace

Vozila::Vozila(Session &s, QWidget *parent, Opened opened) : ProgramRegister(s, vozilaDescription(), parent, opened)
{
    // the article the vehicles saved here belong to
    auto *article = new QWidget(this);
    auto *form = new QFormLayout(article);
    // Copied once, without the padding blanks. A later change of m.sifrob does not reach this box,
    // and write reads the box, not the session.
    sifrob_ = new QLineEdit(s_.m.sifrob.trimmed(), article);
    sifrob_->setObjectName(u"sifrob"_s);
    sifrob_->setReadOnly(true);
    sifrob_->setFocusPolicy(Qt::NoFocus);
    form->addRow(u"Šifra robe:"_s, sifrob_);
    placeBesideBoxes(article);
}

void Vozila::codeProposed(const QString &)
{
    // A new vehicle starts with today as its purchase date. The result of findChild is used
    // unchecked, so datnab must remain a date field of the description.
    findChild<ui::DateBox *>(u"datnab"_s)->setDate(QDate::currentDate());
}

void Vozila::takenOver(const data::RegisterRecord &row)
{
    s_.m.vozilo = row.text(u"vozilo"_s);
}

// Turns the entry into a Vozilo and reports back the id of the saved row. Year and engine volume
// are passed on as whole numbers, while the power stays a Decimal.
Vozila::Written Vozila::write(const Entry &entry)
{
    const QVariantMap &values = entry.values;
    // A name missing from the entry gives an empty string, not an error, so a misspelt key would
    // silently save a blank.
    const auto text = [&](const char *f) { return values.value(QString::fromLatin1(f)).toString(); };
    Vozilo v;
    v.sifrob = sifrob_->text();
    v.datnab = values.value(u"datnab"_s).toDate();
    v.datpro = values.value(u"datpro"_s).toDate();
    v.motor = text("motor");
    v.sasija = text("sasija");
    v.model = text("model");
    v.boja = text("boja");
    v.nap1 = text("nap1");
    v.nap2 = text("nap2");
    v.nap3 = text("nap3");
    v.godiste = int(core::Decimal::fromVariant(values.value(u"godiste"_s)).toLongLong());
    v.snaga = core::Decimal::fromVariant(values.value(u"snaga"_s));
    v.zapremina = int(core::Decimal::fromVariant(values.value(u"zapremina"_s)).toLongLong());
    Written w;
    // entry.id is empty for a new vehicle; the returned code is then the only way to find its row.
    const std::optional<QString> code = sacuvajVozilo(s_, v, entry.id);
    if (!code)
        return w;  // the user was told
    w.outcome = Written::Outcome::Written;
    // An edited row keeps its id, so 17 stays 17. A new one is looked up by its code, with 0 if
    // the lookup finds nothing.
    w.id = entry.id ? *entry.id : table().idOf(*code).value_or(0);
    return w;
}

}  // namespace lagerko
