/*
 * Two groups of boxes for the receipt pages, one for the partner and one for the article, each
 * built into a panel that the page passes in. When a code box is left, the typed code is looked up
 * through the session publics and the boxes beside it are filled; false tells the page that the
 * code was not accepted. tariffBoxes() has to run before the tariff is read or set, since its two
 * box pointers are null until then.
 */
#include "lagerko/forms/receipts/receiptboxes.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/stock.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace lagerko {

PartnerBoxes::PartnerBoxes(ui::BoxPanel &b)
    : code_(b.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s)),
      naziv_(ui::shown(b.text(u"nazdob"_s, {}, 30))),
      adresa_(ui::shown(b.text(u"adresa"_s, {}, 30))),
      mesto_(ui::shown(b.text(u"mesto"_s, {}, 30)))
{
}

void PartnerBoxes::show(Session &s, const QString &kupdob, const QString &nazdob)
{
    code_->setText(kupdob);
    naziv_->setText(nazdob);
    // A code that is not found gives an empty Partner, so address and place are blanked instead of
    // keeping those of the partner before.
    const Partner p = findPartner(s.db(), kupdob).record().value_or(Partner{});
    adresa_->setText(p.adresa);
    mesto_->setText(p.mesto);
}

bool PartnerBoxes::left(Session &s, QString &kupdob, QString &nazdob, bool emptyClears)
{
    const QString code = code_->text().trimmed();
    if (code.isEmpty()) {
        if (!emptyClears)
            return true;
        kupdob.clear();
        nazdob.clear();
    } else {
        // The caller's code and name are written after the lookup has succeeded, so a refused code
        // leaves the document's partner unchanged.
        if (!lookPartner(s, code))
            return false;
        kupdob = s.m.sifkupdob.trimmed();
        nazdob = s.m.nazkupdob.trimmed();
    }
    show(s, kupdob, nazdob);
    return true;
}

ArticleBoxes::ArticleBoxes(ui::BoxPanel &b)
    : sifrob_(b.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s, 12)),
      naziv_(ui::shown(b.text(u"naziv"_s, u"Naziv:"_s, 30))),
      jm_(ui::shown(b.text(u"jm"_s, u"JM:"_s, 3))),
      naLageru_(ui::shown(b.number(u"nalageru"_s, u"Kolicina na lageru:"_s, 12, 3))),
      nabcen_(ui::shown(b.number(u"nabcen"_s, u"Nabavna cena:"_s, 12, 2))),
      procen_(ui::shown(b.number(u"procen"_s, u"Prodajna cena:"_s, 12, 2))),
      ambkolBox_(ui::shown(b.number(u"ambkol"_s, u"Kol. u or. ambalazi:"_s, 6, 2)))
{
}

void ArticleBoxes::tariffBoxes(ui::BoxPanel &b, const QString &caption)
{
    tarifa_ = b.code(u"tarifa"_s, caption, u"tarife"_s, 2);
    stopaBox_ = ui::shown(b.number(u"stopa"_s, u"%"_s, 3, 0));
}

QString ArticleBoxes::sifrob() const { return sifrob_->text().trimmed(); }
QString ArticleBoxes::naziv() const { return naziv_->text(); }
QString ArticleBoxes::jm() const { return jm_->text(); }
QString ArticleBoxes::tarifa() const { return tarifa_->text().trimmed(); }

void ArticleBoxes::setStopa(const Decimal &stopa)
{
    // Kept beside the box, so stopa() gives the rate as it was set, not as read back from the box.
    stopa_ = stopa;
    stopaBox_->setValue(stopa);
}

bool ArticleBoxes::articleLeft(Session &s, const std::function<void()> &publish, std::optional<ArticleShown> &found)
{
    found.reset();
    if (sifrob().isEmpty())
        return true;
    found = lookArticle(s, sifrob());
    if (!found)
        return false;
    show(found->sifrob, found->naziv, found->jm);
    // Sets the tariff code alone; the rate stays as it was until tariffLeft() or setStopa()
    // changes it.
    tarifa_->setText(found->tarifa);
    ambkol_ = found->ambkol;
    ambkolBox_->setValue(ambkol_);
    // The warehouse has to be published before robica() reads the stock, and the two prices are
    // taken from the publics after that call, so this order must hold.
    publish();
    naLageru_->setValue(robica(s, found->sifrob));
    nabcen_->setValue(s.m.ncena);
    procen_->setValue(s.m.pcena);
    return true;
}

bool ArticleBoxes::tariffLeft(Session &s)
{
    if (tarifa().isEmpty())
        return false;
    const std::optional<Decimal> rate = lookTariff(s, tarifa());
    if (!rate)
        return false;
    setStopa(*rate);
    return true;
}

// Tariff code and rate are not touched, so the next line starts with those of the line before.
void ArticleBoxes::clear()
{
    show({}, {}, {});
    ambkol_ = {};
    for (ui::NumberBox *b : {naLageru_, nabcen_, procen_, ambkolBox_})
        b->setValue({});
}

void ArticleBoxes::show(const QString &sifrob, const QString &naziv, const QString &jm)
{
    sifrob_->setText(sifrob);
    naziv_->setText(naziv);
    jm_->setText(jm);
}

}  // namespace lagerko
