/*
 * Describes the tariff register and keeps its two derived rates in step with their parts. The sum
 * comes from the three component boxes and the recalculated rate from the sum, so zbir_ is filled
 * before ppstopa_. Two flags record what the user typed over, and entryAccepted respects them when
 * the entry is saved.
 */
#include "lagerko/forms/masterdata/tarife.h"

#include "common/ui/numberbox.h"
#include "lagerko/proc/masterdata/tariffs.h"

#include <QEvent>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

ui::RegisterDescription tarifeDescription()
{
    return {
        .name = u"tarife"_s,
        .title = u"Tarifne stope"_s,
        .table = u"tarife"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {{.field = u"sifra"_s, .header = u"Sifra"_s, .enterTakesOver = true},
                    {.field = u"opis"_s, .header = u"Opis tarife"_s, .enterTakesOver = true},
                    {.field = u"zbir"_s, .header = u"Zbirno porez"_s, .enterTakesOver = true},
                    {.field = u"ppstopa"_s, .header = u"Prer.por.stopa"_s, .enterTakesOver = true}},
        .fields = {{.name = u"opis"_s, .caption = u"Opis:"_s},
                   {.name = u"osnovni"_s, .caption = u"Osnovni porez:"_s, .kind = Kind::Number},
                   {.name = u"prvi"_s, .caption = u"Republicki:"_s, .kind = Kind::Number},
                   {.name = u"drugi"_s, .caption = u"Savezni:"_s, .kind = Kind::Number},
                   {.name = u"zbir"_s, .caption = u"Zbirna stopa:"_s, .kind = Kind::Number},
                   {.name = u"ppstopa"_s, .caption = u"Preracunata poreska stopa:"_s, .kind = Kind::Number}},
    };
}

}  // namespace

Tarife::Tarife(Session &s, QWidget *parent, Opened opened) : ProgramRegister(s, tarifeDescription(), parent, opened)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The boxes are found by the field names in tarifeDescription, so renaming a field there means
    // renaming it here too.
    const auto box = [this](const QString &name) { return findChild<ui::NumberBox *>(name); };
    osnovni_ = box(u"osnovni"_s);
    prvi_ = box(u"prvi"_s);
    drugi_ = box(u"drugi"_s);
    zbir_ = box(u"zbir"_s);
    ppstopa_ = box(u"ppstopa"_s);
    zbir_->installEventFilter(this);
    ppstopa_->installEventFilter(this);
    // textEdited is sent for the user's typing and not for text set by the program, so filling a
    // box does not count as overtyping.
    connect(zbir_, &QLineEdit::textEdited, this, [this] { zbirTyped_ = true; });
    connect(ppstopa_, &QLineEdit::textEdited, this, [this] { ppstopaTyped_ = true; });
}

void Tarife::rowShown(const data::RegisterRecord &row)
{
    s_.m.tarifa = row.text(u"sifra"_s);
    s_.m.stopa = Decimal::fromString(row.text(u"zbir"_s));
}

void Tarife::codeProposed(const QString &code)
{
    s_.m.tarifa = code;
}

void Tarife::entryStarted()
{
    // Without this, overtyping in one entry would stop the rates from being calculated in the
    // next.
    zbirTyped_ = ppstopaTyped_ = false;
}

void Tarife::fillZbir()
{
    zbir_->setValue(zbirnaStopa(osnovni_->value(), prvi_->value(), drugi_->value()));
}

void Tarife::fillPpstopa()
{
    ppstopa_->setValue(preracunataStopa(zbir_->value()));
}

bool Tarife::eventFilter(QObject *watched, QEvent *e)
{
    // While browsing, the boxes show the stored rates, and moving the cursor through them must not
    // recalculate anything.
    if (e->type() == QEvent::FocusIn && mode() != Mode::Browse) {
        if (watched == zbir_)
            fillZbir();
        else if (watched == ppstopa_)
            fillPpstopa();
    }
    return ProgramRegister::eventFilter(watched, e);
}

bool Tarife::entryAccepted(const QVariantMap &, const std::optional<data::RegisterRecord> &)
{
    // the rates follow their components unless the user overtyped them
    if (!zbirTyped_)
        fillZbir();
    // Works from the sum as it now stands, calculated or typed. Components 10, 8 and 2 give 20 and
    // a share of 20/120, about 16.67 %; a sum overtyped with 25 gives 25/125, or 20 %.
    if (!ppstopaTyped_)
        fillPpstopa();
    return true;
}

}  // namespace lagerko
