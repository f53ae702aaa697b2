#include "lagerko/forms/receipts/uimskalk.h"

#include "common/core/texts.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/receipts/printdata.h"
#include "lagerko/proc/receipts/receiptsessions.h"
#include "lagerko/proc/stock.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

ui::DocumentEntryDescription entryDescription()
{
    return {
        .name = u"uimskalk"_s,
        .title = u"Međuskladišnica"_s,
        .numberCaption = u"Međuskladišnica:"_s,
        .columns = receiptLineColumns(),
        .totals = receiptTotals(),
        .buttons = {.save = u"Upisi Medjus."_s},
    };
}

}  // namespace

Uimskalk::Uimskalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
    : ProgramDocumentEntry(s, entryDescription(), u"mszagkalk"_s, u"pkalkstav"_s, c,
                           transferSession(s, c.key.warehouse, c.mode == ui::DocumentContext::Mode::New ? QString() : c.key.number,
                                           receiptLineRow<TransferLine>),
                           parent),
      lines_(sessionAs<TransferSession>().buffer()), h_(sessionAs<TransferSession>().header())
{
    buildHeader();
    buildLines();
}

void Uimskalk::buildHeader()
{
    ui::BoxPanel &b = headerBoxes();
    brdok_ = ui::shown(b.text(u"brdok"_s, u"Medjuskladisnica:"_s));
    // the transfer stays under the warehouse it was opened for
    ui::shown(b.text(u"magacin"_s, u"Magacin razduženja:"_s))->setText(context().key.warehouse);
    magacinz_ = b.code(u"magacinz"_s, u"Magacin zaduženja:"_s, u"magacin1"_s);
    datum_ = b.date(u"datum"_s, u"Datum:"_s);
    partner_ = std::make_unique<PartnerBoxes>(b);
    b.newColumn();
    zavisni_ = b.number(u"zavisni"_s, u"Ukupno zavisni troskovi:"_s, 11, 2);
    valuta_ = b.date(u"valuta"_s, u"Valuta:"_s);
    brdoki_ = b.text(u"brdoki"_s, u"Po dokumentu:"_s);
    datrac_ = b.date(u"datrac"_s, u"Od datuma:"_s);

    ui::whenLeft(magacinz_, [this] {
        const QString code = magacinz_->text().trimmed();
        if (!code.isEmpty() && !lookWarehouse(s_, code))
            return false;
        h_.magacinz = code;
        return true;
    });
    ui::whenLeft(partner_->code(), [this] { return partnerLeft(); });
    connect(partner_->code(), &ui::CodeBox::picked, this, [this] { partnerLeft(); });
    ui::whenLeft(datrac_, [this] {
        showLines(newLineButton());
        return true;
    });
}

void Uimskalk::buildLines()
{
    ui::BoxPanel &b = lineBoxes();
    article_ = std::make_unique<ArticleBoxes>(b);
    b.newColumn();
    paketa_ = b.number(u"paketa"_s, u"Kol.u ambalazi:"_s, 9, 3);
    kolicina_ = b.number(u"kolicina"_s, u"Kolicina:"_s, 12, 3);
    ncena_ = b.number(u"ncena"_s, u"Nabavna cena:"_s, 12, 5);
    article_->tariffBoxes(b, u"Porez:"_s);
    article_->setStopa(s_.m.stopa);
    marza_ = ui::shown(b.number(u"marza"_s, u"Marza: %"_s, 7, 2));
    pcena_ = b.number(u"pcena"_s, u"VP cena:"_s, 12, 5);

    ui::whenLeft(article_->code(), [this] { return articleLeft(); });
    ui::whenEntered(paketa_, [this] {
        if (article_->ambkol().isZero())
            kolicina_->setFocus();
    });
    ui::whenLeft(paketa_, [this] {
        LinePrices p;
        p.kolicina = kolicina_->value();
        afterPackages(p, paketa_->value(), article_->ambkol());
        kolicina_->setValue(p.kolicina);
        return true;
    });
    ui::whenLeft(article_->tariff(), [this] { return article_->tariffLeft(s_); });
    ui::whenLeft(pcena_, [this] {
        commitLine();
        return true;
    });
}

bool Uimskalk::partnerLeft()
{
    return partner_->left(s_, h_.kupdob, h_.nazdob, true);
}

bool Uimskalk::articleLeft()
{
    std::optional<ArticleShown> a;
    if (!article_->articleLeft(s_, [this] { publish(); }, a))
        return false;
    if (!a)
        return true;
    const int at = lines().current();
    if (at >= 0) {
        const TransferLine &l = lines_.lines().at(at);
        kolicina_->setValue(l.kolicina);
        pcena_->setValue(l.pcena);
        ncena_->setValue(l.ncena);
        article_->tariff()->setText(l.tarifa);
        article_->setStopa(l.stopa);
    } else {
        ncena_->setValue(s_.m.ncena);
        pcena_->setValue(s_.m.pcena);
    }
    return true;
}

void Uimskalk::commitLine()
{
    const std::optional<TransferLine> line = transferLine(
        {article_->sifrob(), article_->naziv(), article_->jm(), article_->tarifa(), article_->stopa(), kolicina_->value(),
         ncena_->value(), pcena_->value()});
    if (!line)
        return;
    marza_->setValue(line->marza);
    lineWritten(lines_.commit(*line));
}

void Uimskalk::lineStarted()
{
    const int at = lines().current();
    if (at >= 0) {
        const TransferLine &l = lines_.lines().at(at);
        article_->show(l.sifrob, l.naziv, l.jm);
        kolicina_->setValue(l.kolicina);
    } else {
        article_->clear();
        kolicina_->setValue({});
    }
    paketa_->setValue({});
    article_->code()->setFocus();
}

void Uimskalk::lineShown(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    const TransferLine &l = lines_.lines().at(row);
    article_->show(l.sifrob, l.naziv, l.jm);
    kolicina_->setValue(l.kolicina);
    ncena_->setValue(l.ncena);
    marza_->setValue(l.marza);
    pcena_->setValue(l.pcena);
}

QHash<QString, Decimal> Uimskalk::totals() const
{
    return receiptTotalValues(lineTotals(lines_.lines()));
}

void Uimskalk::opened()
{
    fillHeader(h_);
    magacinz_->setFocus();
}

void Uimskalk::fillHeader(const TransferHeader &h)
{
    h_ = h;
    brdok_->setText(h.brdok);
    magacinz_->setText(h.magacinz);
    datum_->setDate(h.datum);
    valuta_->setDate(h.valuta);
    datrac_->setDate(h.datrac);
    brdoki_->setText(h.brdoki);
    zavisni_->setValue(h.zavisni);
    partner_->show(s_, h.kupdob, h.nazdob);
}

Transfer Uimskalk::transfer() const
{
    Transfer t{h_, lines_.lines()};
    TransferHeader &h = t.header;
    h.datum = datum_->date();
    h.valuta = valuta_->date();
    h.datrac = datrac_->date();
    h.brdoki = brdoki_->text().trimmed();
    h.zavisni = zavisni_->value();
    return t;
}

void Uimskalk::takeHeader()
{
    h_ = transfer().header;
    publish();
}

}  // namespace lagerko
