/*
 * Asks for a warehouse, an article code and a last date, then runs the trade recompute and accepts
 * the dialog if that reports success. The two code boxes work with the session's publics magacin
 * and sifrob, which hold the codes padded to a fixed width while the boxes show them trimmed.
 * Leaving a box checks its code, and run looks both codes up again, because it is public and can
 * be called without a box having been left.
 */
#include "zuzaro/forms/stock/azuriraj.h"

#include "common/trade/goods.h"
#include "common/trade/articlerecompute.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/checkedbox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formgeometry.h"
#include "zuzaro/proc/core/library.h"
#include "zuzaro/proc/stock/stock.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zuzaro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kWarehouseWidth = 5;
constexpr int kArticleWidth = 13;

}  // namespace

Azuriraj::Azuriraj(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"azuriraj"_s);
    setWindowTitle(u"Azuriranje zaliha na dan"_s);
    // Padded to five characters, so the public holds "01" and three blanks.
    s_.m.magacin = u"01"_s.leftJustified(kWarehouseWidth, u' ');

    auto *p = new ui::BoxPanel(nullptr, this);
    magacin_ = p->code(u"magacin"_s, u"Magacin:"_s, u"magacin"_s, kWarehouseWidth);
    sifrob_ = p->code(u"sifrob"_s, u"Sifra robe:"_s, u"roba"_s, kArticleWidth);
    doDatuma_ = p->date(u"dodatuma"_s, u"Do datuma:"_s);
    doDatuma_->setDate(QDate::currentDate());
    doDatuma_->setEmptyAllowed(false);
    connect(doDatuma_, &ui::DateBox::refused, this, [this](const QString &why) { poruka(s_, why); });
    obrada_ = ui::shown(p->text(u"obrada"_s, QString(), kArticleWidth));

    // Each box shows the public its pick-list leaves (the goods pick-list
    // chooses its own warehouse as well).
    magacin_->setText(s_.m.magacin.trimmed());
    ui::whenEntered(magacin_, [this] { magacin_->setText(s_.m.magacin.trimmed()); });
    ui::whenEntered(sifrob_, [this] { sifrob_->setText(s_.m.sifrob.trimmed()); });
    // A pick has to reach the public too, or the next entry into the box would put the older code
    // back over it.
    connect(magacin_, &ui::CodeBox::picked, this,
            [this] { s_.m.magacin = magacin_->text().trimmed().leftJustified(kWarehouseWidth, u' '); });
    connect(sifrob_, &ui::CodeBox::picked, this,
            [this] { s_.m.sifrob = sifrob_->text().trimmed().leftJustified(kArticleWidth, u' '); });
    ui::whenLeft(magacin_, [this] { return warehouseLeft(); });
    ui::whenLeft(sifrob_, [this] { return articleLeft(); });

    auto *kreni = new QPushButton(u"Kreni"_s, this);
    // In a dialog an auto-default button is clicked by Enter; turning that off keeps Enter in a
    // box from starting the recompute.
    kreni->setAutoDefault(false);
    connect(kreni, &QPushButton::clicked, this, &Azuriraj::run);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    layout->addWidget(kreni);
    ui::installEnterKeys(this);
    ui::fitTitle(this);
    magacin_->setFocus();
}

bool Azuriraj::warehouseLeft()
{
    const QString typed = magacin_->text().trimmed();
    if (typed.isEmpty())
        return false;  // the box is not left empty
    const std::optional<QString> code = warehouseCode(s_.trade(), typed);
    if (!code) {
        poruka(s_, u"Zao mi je ali takav magacin ne postoji"_s);
        return false;
    }
    // Public and box both take the code the lookup returned, not the text as typed.
    s_.m.magacin = code->leftJustified(kWarehouseWidth, u' ');
    magacin_->setText(*code);
    return true;
}

bool Azuriraj::articleLeft()
{
    const QString typed = sifrob_->text().trimmed();
    // The empty test comes first, so an empty box passes without a lookup; it stands for every
    // article.
    return typed.isEmpty() || nadjirob(s_, typed);
}

void Azuriraj::run()
{
    // Leaving a box for the button has checked it and told the user; a code
    // still refused keeps the form open.
    const std::optional<QString> magacin = warehouseCode(s_.trade(), magacin_->text());
    const QString prefix = sifrob_->text().trimmed();
    if (!magacin) {
        magacin_->setFocus();
        return;
    }
    if (!prefix.isEmpty() && !trade::findArticle(s_.trade(), prefix)) {
        sifrob_->setFocus();
        return;
    }
    if (!ui::checkBoxes({doDatuma_}))
        return;
    obrada_->setText(prefix);
    bool done = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard gives the cursor back at the end of this block, before the dialog closes, and
        // also if the recompute throws.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        done = trade::azuriraj(s_, *magacin, doDatuma_->date(), prefix);
    }
    // On false the form stays open with its entries, ready for another try.
    if (done)
        accept();
}

}  // namespace zuzaro
