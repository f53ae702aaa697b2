/*
 * Lists retail prices that can be typed over in the grid and holds them there until the window
 * closes. Making the list sets m.gotova and selects the row matching the code box; the search
 * buttons and header clicks then sort and move within those rows. The print buttons differ only in
 * print_, which is set before the document is built and read back while its values are gathered.
 * Closing writes the typed prices first and goes on only if that succeeds.
 */
#include "lagerko/forms/stock/maloprod.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/stock/llista.h"
#include "lagerko/proc/lookups.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

// The export takes every field of the table, not just the columns shown; of the columns only pcen
// can be typed into.
ui::ReportDescription retailListDescription(const data::Table &fields)
{
    QStringList all;
    for (const data::Field &f : fields.fields)
        all << f.name;
    return {
        .name = u"maloprod"_s,
        .title = u"Maloprodajne cene"_s,
        .columns = {{u"rb"_s, u"Rb"_s},
                    {u"sifrob"_s, u"Sifra robe"_s},
                    {u"naziv"_s, u"Naziv artikla"_s},
                    {u"jm"_s, u"Jm"_s},
                    {u"ncen"_s, u"MP cena sa PDV"_s},
                    {u"pcen"_s, u"MP cena bez PDV"_s},
                    {u"ikol"_s, u"VP cena"_s}},
        .layout = u"llista"_s,
        .printCaption = u"Lager lista sa cenom i kolicinom"_s,
        .clicks = ui::HeaderClicks::Ascending,
        .exported = {u"EXCELL"_s, u"LAGER"_s, all},
        .typed = {u"pcen"_s},
    };
}

}  // namespace

Maloprod::Maloprod(Session &s, QWidget *parent)
    : ProgramReport(s, retailListDescription(s.scratch->schema().at(u"llista"_s)),
                    inCents(s.scratch->schema().at(u"llista"_s), {u"ncen"_s, u"pcen"_s, u"ikol"_s}), parent)
{
    // False until made() has run, which keeps the code box from sending the focus to the search
    // button while there is no list to search.
    s_.m.gotova = false;
    ui::BoxPanel &p = parameters();
    QLineEdit *magacin = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin->setText(u"01"_s);
    ui::whenLeft(magacin, [this, magacin] {
        s_.m.magacin = magacin->text().trimmed().leftJustified(5, u' ');
        return true;
    });
    sifra_ = p.text(u"sifrob"_s, u"SIfra robe:"_s, 13);
    // Each entry replaces the box's text with the session's current code, selected so that typing
    // overwrites it.
    ui::whenEntered(sifra_, [this] {
        sifra_->setText(s_.m.sifrob.trimmed());
        sifra_->selectAll();
    });
    ui::whenLeft(sifra_, [this] {
        // The jump waits for the event loop because the box is still losing the focus at this
        // point. The button does not exist yet when this handler is set up; it is read through the
        // member only when the handler runs.
        if (s_.m.gotova)
            QTimer::singleShot(0, nadjiSifru_, [this] { nadjiSifru_->setFocus(); });
        return true;
    });
    naziv_ = p.text(u"naziv"_s, u"Naziv robe:"_s, 30);
    p.newColumn();
    p.add(u"Roba cija je kolicina manja od:"_s, quantityBound(u"manja"_s, manja_, manjaOn_, &p));
    p.add(u"Roba cija je kolicina veca od:"_s, quantityBound(u"veca"_s, veca_, vecaOn_, &p));
    // The button that fills the list belongs to the base class, so it is found by its caption, to
    // be reached by Tab straight after the last toggle.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == description().fillCaption)
            setTabOrder(vecaOn_, b);

    auto *line = new QHBoxLayout;
    nadjiSifru_ = new QPushButton(u"Nadji sifru"_s, this);
    auto *nadjiNaziv = new QPushButton(u"Nadji naziv"_s, this);
    connect(nadjiSifru_, &QPushButton::clicked, this, [this] { nadji(u"sifrob"_s, sifra_); });
    connect(nadjiNaziv, &QPushButton::clicked, this, [this] { nadji(u"naziv"_s, naziv_); });
    line->addWidget(nadjiSifru_);
    line->addWidget(nadjiNaziv);
    const QList<std::pair<QString, RetailPrint>> prints{
        {u"Cenovnik bez kolicina"_s, RetailPrint::BezKolicina},
        {u"Lager lista sa nabavnom cenom i kolicinom"_s, RetailPrint::SaNabavnom},
        {u"Lager lista sa nabavnom i prodajnom cenom i kolicinom"_s, RetailPrint::SaObe}};
    // The kind is copied into each handler, since the list of prints is gone once the constructor
    // ends.
    for (const auto &[caption, kind] : prints) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, kind] {
            const std::unique_ptr<QTextDocument> doc = printed(kind);
            showPrint(*doc);
        });
        line->addWidget(b);
    }
    line->addStretch(1);
    below()->addLayout(line);

    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, &Maloprod::headerClicked);
    magacin->setFocus();
}

QList<QVariantMap> Maloprod::makeRows()
{
    return maloprodajneCene(s_.db(), {manjaOn_->isChecked(), int(manja_->value().toLongLong()), vecaOn_->isChecked(),
                                      int(veca_->value().toLongLong())});
}

void Maloprod::made()
{
    s_.m.gotova = true;
    // A negative row means that no code begins with the text; the empty index then clears the
    // current row instead of leaving one that does not match.
    const int row = firstBeginning(rows(), u"sifrob"_s, sifra_->text());
    grid()->setCurrentIndex(row < 0 ? QModelIndex() : grid()->model()->index(row, 0));
}

void Maloprod::nadji(const QString &field, const QLineEdit *box)
{
    // Sorting comes before the search because the row found is a position in the sorted list;
    // sorted afterwards, the same number could point at another article.
    sortBy(field);
    const int row = firstBeginning(rows(), field, box->text());
    grid()->setCurrentIndex(row < 0 ? QModelIndex() : grid()->model()->index(row, 0));
    grid()->setFocus();
}

void Maloprod::headerClicked(int column)
{
    // A column outside the list gives a description with an empty field, which matches neither
    // name and sorts nothing.
    const QString field = description().columns.value(column).field;
    if (field == u"sifrob" || field == u"naziv")
        sortBy(field);
}

// Puts the choice back to the print with price, so that one left by an earlier press of the other
// buttons does not carry over.
void Maloprod::printing()
{
    print_ = RetailPrint::SaCenom;
}

std::unique_ptr<QTextDocument> Maloprod::printed(RetailPrint p)
{
    print_ = p;
    return document();
}

QVariantMap Maloprod::printValues(const QString &) const
{
    QVariantMap v = values();
    // Switches with the name of a report value replace it, so they must be inserted last.
    v.insert(retailPrintSwitches(print_, rows()));
    return v;
}

// With no typed prices the window closes at once. Otherwise a failed write refuses the close, and
// a successful one is followed by the base class's own handling.
void Maloprod::closeEvent(QCloseEvent *e)
{
    const QList<std::pair<QString, Decimal>> prices = typedRetailPrices(rows());
    if (!prices.isEmpty()) {
        s_.ui().notice(u"Poruka"_s, u"Sacekajte upisujem cene!"_s);
        if (!upisiMaloprodajne(s_, prices)) {
            e->ignore();  // the user was told; the typed prices stay on the screen
            return;
        }
        // written: the list now holds them as built
        QList<QVariantMap> written = rows();
        for (QVariantMap &r : written)
            r.insert(u"mpcena"_s, r.value(u"pcen"_s));
        // With mpcena made equal to pcen, say 100 raised to a typed 120, the row no longer differs
        // from what was stored, and a later close has nothing to write again for it.
        showRows(written);
    }
    ProgramReport::closeEvent(e);
}

bool Maloprod::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested before the cast, which is valid for key events only. F7 in the ikol
    // column is passed on; with no current cell the column is -1, its field is empty, and the
    // total is still shown.
    if (watched == grid() && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F7
        && description().columns.value(grid()->currentIndex().column()).field != u"ikol") {
        poruka(s_, retailTotal(rows()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lagerko
