/*
 * Gives three report windows their parameter boxes, rows and print data: two views of an article's
 * buyers, which share one class and differ by a flag, and a two-sided goods list for one customer.
 * In each, makeRows stores the period in the session's m and hands the chosen codes to a free
 * procedure whose rows fill the grid. values and printValues add the same choices for the layouts,
 * and printing fills session fields for the print. The buyers windows keep the procedure's whole
 * result in made_, so totals and printing rely on makeRows having run. The goods list also turns
 * its rows into an offer, which has a layout of its own.
 */
#include "lagerko/forms/reports/partnergoods.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// byCustomer changes the name, the captions and the heading tags; both variants print on the
// layout kuprob. Under HeaderClicks::Tagged a heading without a tag is inert, so with byCustomer
// only the date heading reacts, and without it the code and name headings do too. The keys in
// .totals have to match those that totals() returns.
ui::ReportDescription buyersDescription(bool byCustomer)
{
    const QString kupdob = byCustomer ? u"Sifra komitenta"_s : u"Sifra kupca"_s;
    const QString nazdob = byCustomer ? u"Naziv komitenta"_s : u"Naziv kupca"_s;
    return {
        .name = byCustomer ? u"promkup"_s : u"kuprob"_s,
        .title = u"Kupci robe"_s,
        .columns = {{u"datum"_s, byCustomer ? u"Datum"_s : u"Datum zadnje kupovine"_s, u"datum"_s},
                    {u"kupdob"_s, kupdob, byCustomer ? QString() : u"kupdob"_s},
                    {u"nazdob"_s, nazdob, byCustomer ? QString() : u"nazdob"_s},
                    {u"dokument"_s, u"Dokument"_s},
                    {u"brdok"_s, u"Broj dokumenta"_s},
                    {u"ikolicina"_s, u"Kolicina"_s},
                    {u"stanje"_s, u"Vrednost"_s}},
        .totals = {{u"kolicina"_s, u"Saldo:"_s}, {u"vrednost"_s, {}}},
        .layout = u"kuprob"_s,
        .printCaption = u"Stampanje kartice"_s,
        .clicks = ui::HeaderClicks::Tagged,
    };
}

const QColor kMarked(7, 164, 197);
const QColor kUnmarked(248, 157, 135);
// The same list serves as the cells that take the mark and the cells that are coloured, so the
// colour shows where a mark can be set.
const QStringList kOfferCells{u"sifra1"_s, u"naziv1"_s, u"jm1"_s, u"pcena"_s};

}  // namespace

// byCustomer must be the value the description was built with: it picks the row table here and
// decides below whether the customer box exists.
ArticleBuyersWindow::ArticleBuyersWindow(Session &s, ui::ReportDescription d, bool byCustomer, QWidget *parent)
    : ProgramReport(s, std::move(d), byCustomer ? u"promkup"_s : u"kuprob"_s, parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = warehouseBox(s_, p);
    sifrob_ = choiceBox(s_, p, Choice::Article, u"Sifra robe:"_s);
    // Without the flag kupdob_ stays null, and makeRows tests that pointer to choose between the
    // two procedures.
    if (byCustomer)
        kupdob_ = choiceBox(s_, p, Choice::Partner, u"Sifra komitenta:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    magacin_->setFocus();
}

QList<QVariantMap> ArticleBuyersWindow::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    // The result is kept whole before its rows are returned, because the quantity and value sums
    // come with it and are read later by totals and printing.
    made_ = kupdob_ ? promkup(s_.db(), choiceCode(sifrob_), choiceCode(kupdob_), od_->date(), do_->date())
                    : kuprob(s_.db(), choiceCode(sifrob_), od_->date(), do_->date());
    return made_.rows;
}

// The sums are those of the procedure, not added up from the rows passed in, which are ignored.
QHash<QString, Decimal> ArticleBuyersWindow::totals(const QList<QVariantMap> &) const
{
    return {{u"kolicina"_s, made_.kolicina}, {u"vrednost"_s, made_.vrednost}};
}

QVariantMap ArticleBuyersWindow::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    v.insert(u"sifrob"_s, choiceCode(sifrob_));
    v.insert(u"nazrob"_s, choiceName(sifrob_)->text());
    return v;
}

// The quantity total goes to m.saliz and the value total to m.saldo, both from the last result in
// made_.
void ArticleBuyersWindow::printing()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    s_.m.saliz = made_.kolicina;
    s_.m.saldo = made_.vrednost;
}

Kuprob::Kuprob(Session &s, QWidget *parent) : ArticleBuyersWindow(s, buyersDescription(false), false, parent)
{
}

Promkup::Promkup(Session &s, QWidget *parent) : ArticleBuyersWindow(s, buyersDescription(true), true, parent)
{
}

Robkup::Robkup(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"robkup"_s,
                     .title = u"Lager lista"_s,
                     .columns = {{u"sifra"_s, u"Sifra"_s}, {u"naziv"_s, u"Naziv"_s}, {u"jm"_s, u"Jm"_s},
                                 {u"kolicina"_s, u"Kolicina iz prethodnih godina"_s},
                                 {u"kolicina1"_s, u"Kolicina u tekucoj godini"_s}, {u"sifra1"_s, u"Sifra"_s},
                                 {u"naziv1"_s, u"Naziv"_s}, {u"jm1"_s, u"Jm"_s}, {u"pcena"_s, u"Prodajna cena"_s},
                                 {u"ncena"_s, u"Nabavna cena"_s}, {u"marza"_s, u"Marza"_s}, {u"oznaka"_s, u"Oznaka"_s}},
                     .layout = u"ropokup"_s,
                     .printCaption = u"Stampa kupljene robe"_s,
                     .clicks = ui::HeaderClicks::Tagged,  // no column has a tag: the headers are inert
                     .mark = {.field = u"oznaka"_s, .value = u"D"_s, .columns = kOfferCells, .byEnter = true},
                     .cellColour =
                         [](const QVariantMap &row, const QString &field) {
                             // A default QColor is invalid and stands for no colour of its own.
                             // For example, pcena on a row with oznaka "D" gets kMarked, pcena
                             // with any other oznaka gets kUnmarked, and ncena gets neither.
                             if (!kOfferCells.contains(field))
                                 return QColor();
                             return row.value(u"oznaka"_s).toString() == u"D" ? kMarked : kUnmarked;
                         }},
                    u"ropokup"_s, parent),
      year_(QDate::currentDate().year())
{
    ui::BoxPanel &p = parameters();
    magacin_ = warehouseBox(s_, p);
    od_ = p.date(u"oddat"_s, u"Od datuma:"_s);
    do_ = p.date(u"dodat"_s, u"Do datuma:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    kupdob_ = choiceBox(s_, p, Choice::Partner, u"Sifra komitenta:"_s);
    grid()->setSelectionBehavior(QAbstractItemView::SelectItems);  // the mark goes by the cell

    // "Stampa kupljene robe" is the shell's print (printing()); the two others set their switches here
    connect(addButton(u"Stampa nekupljene robe"_s), &QPushButton::clicked, this, [this] {
        // Both switches are set ahead of document(), since printValues reads them from the session
        // and they still hold the choice of the previous print.
        s_.m.kupljeno = false;
        s_.m.nekupljeno = true;
        showPrint(*document());
    });
    connect(addButton(u"Kompletna lista"_s), &QPushButton::clicked, this, [this] {
        s_.m.kupljeno = true;
        s_.m.nekupljeno = true;
        showPrint(*document());
    });
    connect(addButton(u"Ponuda selektovanog"_s), &QPushButton::clicked, this, [this] { offerOf(true); });
    connect(addButton(u"Ponuda prodate robe"_s), &QPushButton::clicked, this, [this] { offerOf(false); });
    magacin_->setFocus();
}

QList<QVariantMap> Robkup::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    // year_ goes along with the period because the list has separate columns for the quantity of
    // earlier years and of the current one.
    return robkup(s_.db(), magacin_->text(), choiceCode(kupdob_), od_->date(), do_->date(), year_);
}

QVariantMap Robkup::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    v.insert(u"kupdob"_s, choiceCode(kupdob_));
    v.insert(u"nazkupdob"_s, choiceName(kupdob_)->text());
    v.insert(u"magacin"_s, magacin_->text().trimmed());
    return v;
}

// The offer layout gets the rows stored by the last offerOf, empty before the first; other layouts
// get the rows of the base class.
QList<QVariantMap> Robkup::printRows(const QString &layout) const
{
    return layout == u"ropokup1" ? offer_ : ProgramReport::printRows(layout);
}

QVariantMap Robkup::printValues(const QString &layout) const
{
    QVariantMap v = ProgramReport::printValues(layout);
    v.insert(u"kupljeno"_s, s_.m.kupljeno);
    v.insert(u"nekupljeno"_s, s_.m.nekupljeno);
    return v;
}

// Sets both switches, not just kupljeno, so that a print of the goods not bought or of the
// complete list leaves nothing behind for this one.
void Robkup::printing()
{
    s_.m.kupljeno = true;
    s_.m.nekupljeno = false;
}

void Robkup::offerOf(bool marked)
{
    // offer_ has to be filled before the document is made, as printRows hands it out for ropokup1.
    // The marked offer needs only the grid's rows; the other one also takes the database and the
    // warehouse.
    offer_ = marked ? offerOfMarked(rows()) : offerOfBought(s_.db(), magacin_->text(), rows());
    showPrint(*document(u"ropokup1"_s));
}

}  // namespace lagerko
