/*
 * Lists the stock of one warehouse and lets the user search, total and print the rows on hand.
 * makeRows builds the list from the warehouse box and the two quantity tests, and made then sets
 * the public gotova, which changes where the focus goes after the article box. Both searches sort
 * first and share find. A print stores its switches partly in the session's publics and partly in
 * switches_, from where printValues hands them to the layout.
 */
#include "zuzaro/forms/stock/llista.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"
#include "zuzaro/proc/core/library.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>


namespace zuzaro {

using namespace Qt::StringLiterals;

namespace {

constexpr int kWarehouseWidth = 5;
constexpr int kArticleWidth = 13;
constexpr int kNameWidth = 30;
constexpr int kLimitDigits = 4;

// Each print's caption and what it shows.
const std::pair<const char16_t *, StockListPrint> kPrints[] = {
    {u"Lager lista sa cenom i kolicinom", StockListPrint::SaCenomIKolicinom},
    {u"Cenovnik bez kolicina", StockListPrint::CenovnikBezKolicina},
    {u"Lager lista sa nabavnom cenom i kolicinom", StockListPrint::SaNabavnomCenom},
    {u"Lager lista sa nabavnom i prodajnom cenom i kolicinom", StockListPrint::SaNabavnomIProdajnom},
};

ui::ReportDescription llistaDescription()
{
    // The running number rb is the one column left out of `typed`. The export also carries magacin
    // and kod, which have no column in the grid.
    return {.name = u"llista"_s,
            .title = u"Lager lista"_s,
            .columns = {{u"rb"_s, u"Rb"_s},
                        {u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s},
                        {u"naziv"_s, u"Naziv artikla"_s, u"naziv"_s},
                        {u"kolicina"_s, u"Kolicina"_s},
                        {u"jm"_s, u"Jm"_s},
                        {u"ikol"_s, u"Prodata kolicina"_s},
                        {u"pcen"_s, u"Prodajna cena"_s},
                        {u"ncen"_s, u"Nabavna cena"_s}},
            .layout = u"llista"_s,
            .printCaption = QString(),  // four prints of their own, below
            .clicks = ui::HeaderClicks::Ascending,
            .exported = {.caption = u"EXCELL"_s,
                         .name = u"LAGER"_s,
                         .fields = {u"rb"_s, u"magacin"_s, u"sifrob"_s, u"naziv"_s, u"jm"_s, u"kolicina"_s, u"ikol"_s,
                                    u"pcen"_s, u"ncen"_s, u"kod"_s}},
            .typed = {u"sifrob"_s, u"naziv"_s, u"kolicina"_s, u"jm"_s, u"ikol"_s, u"pcen"_s, u"ncen"_s}};
}

bool on(const QPushButton *toggle)
{
    return toggle->isChecked();
}

}  // namespace

Llista::Llista(Session &s, QWidget *parent) : WorkshopReport(s, llistaDescription(), u"llista"_s, parent)
{
    // Until made sets this, leaving the article box does not send the focus to the search button.
    s_.m.gotova = false;
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, kWarehouseWidth);
    magacin_->setText(u"01"_s);
    sifrob_ = p.text(u"sifrob"_s, u"SIfra robe:"_s, kArticleWidth);
    p.newColumn();
    manja_ = p.number(u"manja"_s, u"Roba cija je kolicina manja od:"_s, kLimitDigits);
    manjaAkt_ = toggle(u"manjaakt"_s);
    veca_ = p.number(u"veca"_s, u"Roba cija je kolicina veca od:"_s, kLimitDigits);
    vecaAkt_ = toggle(u"vecaakt"_s);
    p.newColumn();
    naziv_ = p.text(u"naziv"_s, u"Naziv:"_s, kNameWidth);
    nadjiSifru_ = addButton(u"Nadji sifru"_s);
    connect(nadjiSifru_, &QPushButton::clicked, this, &Llista::nadjiSifru);
    connect(addButton(u"Nadji naziv"_s), &QPushButton::clicked, this, &Llista::nadjiNaziv);

    // The code is padded and published without a check here. makeRows reads the box itself, not
    // this public.
    ui::whenLeft(magacin_, [this] {
        s_.m.magacin = magacin_->text().trimmed().leftJustified(kWarehouseWidth, u' ');
        return true;
    });
    ui::whenEntered(sifrob_, [this] { sifrob_->setText(s_.m.sifrob.trimmed()); });
    ui::whenLeft(sifrob_, [this] {
        // The focus move is queued so that it runs after the focus change now under way; done at
        // once, it could be undone by the box the user is moving to.
        if (s_.m.gotova)  // a built list is searched next
            QMetaObject::invokeMethod(nadjiSifru_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return true;
    });
    // the prints' long captions in a row of their own, under the list
    auto *prints = new QHBoxLayout;
    for (const auto &[caption, print] : kPrints) {
        auto *b = new QPushButton(QString::fromUtf16(caption), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, p = print] { stampaj(p); });
        prints->addWidget(b);
    }
    prints->addStretch(1);
    below()->addLayout(prints);
    ui::formKey(this, Qt::Key_F7, u"Ukupna vrednost"_s, [this] { ukupnaVrednost(); });
    magacin_->setFocus();
}

QPushButton *Llista::toggle(const QString &name)
{
    auto *b = new QPushButton(u"Neaktivan"_s, this);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoDefault(false);
    // The caption follows the checked state, so it tells whether the limit beside it is switched
    // on for makeRows.
    connect(b, &QPushButton::toggled, b, [b](bool checked) { b->setText(checked ? u"Aktivan"_s : u"Neaktivan"_s); });
    parameters().add(QString(), b);
    return b;
}

QList<QVariantMap> Llista::makeRows()
{
    // Both limits are read even when their toggles are off; the flags beside them carry the on or
    // off state. The boxes are set up for four digits, so the values fit an int.
    const StockFilter filter{.manjaOn = on(manjaAkt_),
                             .manja = int(manja_->value().toLongLong()),
                             .vecaOn = on(vecaAkt_),
                             .veca = int(veca_->value().toLongLong())};
    return llista(s_.trade(), magacin_->text(), filter);
}

void Llista::made()
{
    s_.m.gotova = true;
    // With an empty article box this lands on the first row, since every text starts with the
    // empty one.
    find(u"sifrob"_s, sifrob_->text().trimmed());
}

void Llista::nadjiSifru()
{
    // Sorting has to come first: find stops at the first match from the top, which is the lowest
    // matching code only in code order.
    sortBy(u"sifrob"_s);
    find(u"sifrob"_s, sifrob_->text().trimmed());
}

void Llista::nadjiNaziv()
{
    sortBy(u"naziv"_s);
    find(u"naziv"_s, naziv_->text().trimmed());
}

void Llista::find(const QString &field, const QString &text)
{
    const QList<QVariantMap> &list = rows();
    QTableView *g = grid();
    g->setFocus();
    // A case-sensitive test of the beginning, from the top down: "12" over the codes 0451, 1207
    // and 1215 stops at index 1. Row i of the grid's model must be element i of rows(), or the
    // wrong row becomes current.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].value(field).toString().startsWith(text)) {
            // The column in use is kept. With no current cell it is -1, which max turns into the
            // first column.
            g->setCurrentIndex(g->model()->index(int(i), std::max(0, g->currentIndex().column())));
            return;
        }
    g->selectionModel()->clear();  // no row current
}

void Llista::ukupnaVrednost()
{
    // The current cell is noted before the message and set again after it; if there was none, none
    // is set.
    const QModelIndex at = grid()->currentIndex();
    poruka(s_, stockListTotalText(rows()));
    if (at.isValid())
        grid()->setCurrentIndex(at);
}

void Llista::stampaj(StockListPrint print)
{
    // All switches are set before showPrint, so the print works with its own and not with those of
    // the print before it.
    switches_ = stockListSwitches(print, rows());
    s_.m.ukupro = switches_.ukupro;
    s_.m.ukunab = switches_.ukunab;
    s_.m.vred = switches_.vred;
    showPrint(*document());
}

QVariantMap Llista::printValues(const QString &layout) const
{
    QVariantMap v = WorkshopReport::printValues(layout);
    // These three are added to the base's values and replace entries of the same name.
    v.insert(u"mlkol"_s, switches_.mlkol);
    v.insert(u"mlnce"_s, switches_.mlnce);
    v.insert(u"mlpce"_s, switches_.mlpce);
    return v;
}

}  // namespace zuzaro
