/*
 * Shows the goods of the trade container with stock and prices for one warehouse. The session
 * publics carry the data: a row change sets the article, leaving the warehouse box sets m.magacin,
 * and both then call showStock(). That calls robica01() for the pair and copies the quantity and
 * the two prices from the publics into the read-only boxes.
 */
#include "zuzaro/forms/core/roba.h"

#include "common/core/amountformat.h"
#include "common/ui/uppercaseedit.h"
#include "zuzaro/proc/core/library.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// Warehouse codes are padded with spaces to this width, so "02" becomes "02" and three spaces.
constexpr int kWarehouseWidth = 5;
constexpr int kShownDecimals = 3;

ui::RegisterDescription robaDescription()
{
    return {
        .name = u"roba"_s,
        .title = u"Roba"_s,
        .table = u"roba"_s,
        .code = {.field = u"sifrob"_s, .tag = u"sifrob"_s, .shown = false},
        .columns = {{.field = u"sifrob"_s, .header = u"Sifra robe"_s, .tag = u"sifrob"_s, .enterTakesOver = true,
                     .keepsRow = true},
                    {.field = u"katbroj"_s, .header = u"Kataloski broj"_s, .enterTakesOver = true},
                    {.field = u"naziv"_s, .header = u"Naziv"_s, .enterTakesOver = true},
                    {.field = u"jm"_s, .header = u"JM"_s, .enterTakesOver = true}},
        .search = {.field = u"naziv"_s, .tag = u"naziv"_s, .caption = u"Unesite deo naziva robe:"_s,
                   .reachesEqualNames = true},
        .moreSearches = {{.field = u"sifrob"_s, .tag = u"sifrob"_s, .caption = u"Unesite sifru robe:"_s,
                          .box = u"trazisifru"_s, .fromStart = true, .orFollowing = true}},
    };
}

// Read-only and without focus, so Tab passes over the box and the user cannot change it. The width
// is that of the sample number in the box's own font, plus 16 pixels.
QLineEdit *shownBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u"999,999,999.999"_s) + 16);
    return box;
}

}  // namespace

Roba::Roba(Session &s, QWidget *parent) : WorkshopRegister(s, s.trade(), robaDescription(), parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Editing is off whatever rights the session has.
    setEditingAllowed(false);
    // Each new window starts from this warehouse, whatever m.magacin held before.
    s_.m.magacin = u"02"_s.leftJustified(kWarehouseWidth, u' ');

    auto *row = new QHBoxLayout;
    magacin_ = new ui::UpperCaseEdit(this);
    magacin_->setObjectName(u"magacin"_s);
    magacin_->setMaxLength(kWarehouseWidth);
    // The filter turns the box's focus changes into reads and writes of m.magacin.
    magacin_->installEventFilter(this);
    auto *label = new QLabel(u"Za magacin:"_s, this);
    label->setBuddy(magacin_);
    row->addWidget(label);
    row->addWidget(magacin_);
    row->addStretch(1);
    addAboveList(row);

    auto *stock = new QWidget(this);
    auto *form = new QFormLayout(stock);
    kolicina_ = shownBox(u"kolicina"_s, stock);
    pcena_ = shownBox(u"pcena"_s, stock);
    mpcena_ = shownBox(u"mpcena"_s, stock);
    form->addRow(u"Na stanju:"_s, kolicina_);
    form->addRow(u"VP cena:"_s, pcena_);
    form->addRow(u"MP cena:"_s, mpcena_);
    placeBesideBoxes(stock);
}

// The warehouse box gets the focus at the first showing only; a window hidden and shown again
// keeps the focus where the user left it.
void Roba::showEvent(QShowEvent *e)
{
    WorkshopRegister::showEvent(e);
    if (!focused_) {
        focused_ = true;
        magacin_->setFocus();
    }
}

bool Roba::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == magacin_) {
        if (e->type() == QEvent::FocusIn) {
            magacin_->setText(s_.m.magacin);
            // The padded code already fills the box to its maximum length. With all of it
            // selected, typing replaces it; otherwise new characters would be refused.
            magacin_->selectAll();
        } else if (e->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason) {
            // Padded again before use: "1" becomes "1" and four spaces, and an empty box five
            // spaces. Switching to another window does not count as leaving the box, so it causes
            // no lookup.
            s_.m.magacin = magacin_->text().leftJustified(kWarehouseWidth, u' ');
            showStock();
        }
    }
    return WorkshopRegister::eventFilter(watched, e);
}

// The article has to be in the publics before showStock(), which takes the code from there and not
// from the row.
void Roba::rowShown(const data::RegisterRecord &row)
{
    Publics &m = s_.m;
    m.sifrob = row.text(u"sifrob"_s);
    m.nazrob = row.text(u"naziv"_s);
    m.jm = row.text(u"jm"_s);
    showStock();
}

void Roba::showStock()
{
    Publics &m = s_.m;
    // With no current row there is no article to look up, and the boxes keep their last text.
    if (!currentRow())
        return;
    // The results are read from the same publics below, so this call must come first.
    robica01(s_, m.sifrob, m.magacin);
    kolicina_->setText(core::withThousands(m.kolicina, kShownDecimals));
    pcena_->setText(core::withThousands(m.pcena, kShownDecimals));
    mpcena_->setText(core::withThousands(m.mpcena, kShownDecimals));
}

}  // namespace zuzaro
