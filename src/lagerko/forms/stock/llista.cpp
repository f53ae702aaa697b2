/*
 * Shows the stock list of a warehouse with a picture, notes and prices of the current article
 * below the grid, and offers searching, filtering, marking and several prints. Rows come from the
 * boxes or from a keyword search; each change of current row refreshes the lower part and the
 * session fields describing the article. Searches sort the list and then move to a row. A print
 * first fixes its kind and its rows, which the print hooks read afterwards. Purchase prices are
 * removed from printed and exported rows when the user's level does not show them.
 */
#include "lagerko/forms/stock/llista.h"

#include "common/trade/goods.h"
#include "common/trade/invoicelines.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"
#include "common/ui/uppercaseedit.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/masterdata/slikarobe.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/forms/stock/nadjikljuc.h"
#include "lagerko/forms/stock/slika.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/pictures.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

const QColor kBelowZero(255, 132, 132);
const QColor kOne(255, 168, 81);
const QColor kMarked(124, 216, 208);

ui::ReportDescription stockListDescription(const data::Table &fields)
{
    // The export takes every field of the table, not just the six columns of the grid.
    QStringList all;
    for (const data::Field &f : fields.fields)
        all << f.name;
    return {
        .name = u"llista"_s,
        .title = u"Lager lista"_s,
        .columns = {{u"rb"_s, u"Rb"_s},
                    {u"sifrob"_s, u"Sifra robe"_s},
                    {u"naziv"_s, u"Naziv artikla"_s},
                    {u"kolicina"_s, u"Kolicina"_s},
                    {u"jm"_s, u"Jm"_s},
                    {u"ikol"_s, u"Prodata kolicina"_s}},
        .layout = u"llista"_s,
        .printCaption = u"Lager lista sa cenom i kolicinom"_s,
        .clicks = ui::HeaderClicks::Ascending,
        .exported = {u"Export u EXCELL"_s, u"LAGER"_s, all},
        .typed = {u"naziv"_s, u"kolicina"_s, u"jm"_s, u"ikol"_s},
        .cellColour =
            [](const QVariantMap &row, const QString &field) {
                // The quantity cell is coloured by stock state alone, so it does not take the
                // mark's colour. The other cells are coloured only when kod is 2. An invalid
                // QColor means the cell has no colour of its own.
                if (field == u"kolicina") {
                    const QString stanje = row.value(u"stanje"_s).toString();
                    return stanje == u"1" ? kBelowZero : (stanje == u"2" ? kOne : QColor());
                }
                return row.value(u"kod"_s).toInt() == 2 ? kMarked : QColor();
            },
    };
}

QString padded(const QString &code, int width)
{
    // For example "01" at width 5 gets three trailing spaces. A code longer than the width is not
    // cut.
    return code.trimmed().leftJustified(width, u' ');
}

QLineEdit *shownBox(const QString &name, QWidget *parent)
{
    auto *box = ui::shown(new QLineEdit(parent));
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    ui::fitToWidth(box, 15);
    return box;
}

}  // namespace

// Both controls go back through the reference parameters, and the returned widget merely lays them
// out. The switch starts off; its name is built from the box's, so "manja" gives "manjaaktivan".
QWidget *quantityBound(const QString &name, ui::NumberBox *&box, QPushButton *&toggle, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box = new ui::NumberBox(4, 0, row);
    box->setObjectName(name);
    box->setValue(core::Decimal());
    ui::fitToWidth(box, 6);
    toggle = new QPushButton(u"Neaktivan"_s, row);
    toggle->setObjectName(name + u"aktivan"_s);
    toggle->setCheckable(true);
    QObject::connect(toggle, &QPushButton::toggled, toggle,
                     [toggle](bool on) { toggle->setText(on ? u"Aktivan"_s : u"Neaktivan"_s); });
    layout->addWidget(box);
    layout->addWidget(toggle);
    layout->addStretch(1);
    return row;
}

Llista::Llista(Session &s, QWidget *parent)
    : ProgramReport(s, stockListDescription(s.scratch->schema().at(u"llista"_s)), u"llista"_s, parent)
{
    // No list has been made yet, so leaving the code box must not jump to the search button.
    s_.m.gotova = false;
    // The group and manufacturer are cleared before their choice boxes are built, because such a
    // box shows the session's choice as soon as it is created.
    s_.m.grupa = Publics::blanks(4);
    s_.m.nazgru.clear();
    s_.m.proizvod = Publics::blanks(6);
    s_.m.nazpro = Publics::blanks(30);
    s_.m.rabat = Decimal();
    s_.m.sifraslike5 = s_.settings.slike.trimmed();
    s_.m.sifraslikeo = s_.settings.slikeo.trimmed();

    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(s_.m.magacin.trimmed());
    ui::whenLeft(magacin_, [this] {
        s_.m.magacin = padded(magacin_->text(), 5);
        s_.m.nazmag = omag(s_, s_.m.magacin);
        return true;
    });
    sifra_ = p.text(u"sifrob"_s, u"Sifra robe:"_s, 13);
    ui::whenEntered(sifra_, [this] { sifra_->clear(); });
    // The focus is moved by a zero timer, after the current focus change has finished; moving it
    // inside the handler would interfere with that change. The button is read when the handler
    // runs, so it may be created later in buildBelow.
    ui::whenLeft(sifra_, [this] {
        if (s_.m.gotova)
            QTimer::singleShot(0, nadjiSifru_, [this] { nadjiSifru_->setFocus(); });
        return true;
    });
    naziv_ = p.text(u"naziv"_s, u"Naziv robe:"_s, 30);
    p.newColumn();
    grupa_ = choiceBox(s_, p, Choice::Group, u"Robna grupa:"_s);
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    p.newColumn();
    p.add(u"Kol.manja od:"_s, quantityBound(u"manja"_s, manja_, manjaOn_, &p));
    p.add(u"Kol.veca od:"_s, quantityBound(u"veca"_s, veca_, vecaOn_, &p));

    // This must come before the connections below: rowChanged uses the picture, notes, price boxes
    // and gallery button created here.
    buildBelow();
    // from the last bound on to "Napravi"
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == description().fillCaption)
            setTabOrder(vecaOn_, b);

    // The connection belongs to the grid's present selection model, and giving the grid another
    // model would lose it.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChanged(); });
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, &Llista::headerClicked);
    ui::formKey(this, Qt::Key_F7, u"Ukupno"_s, [this] { poruka(s_, lagerTotals(rows())); });
    ui::formKey(this, QKeySequence(Qt::CTRL | Qt::Key_PageUp), u"Sifra robe"_s, [this] { sifra_->setFocus(); });
    magacin_->setFocus();
}

void Llista::buildBelow()
{
    auto *row = new QHBoxLayout;
    picture_ = new SlikaRobe(this);
    picture_->setMinimumSize(160, 120);
    picture_->setMaximumHeight(150);
    picture_->showFile(slikaIliLogo(s_.settings, QString()));
    connect(picture_, &SlikaRobe::clicked, this, &Llista::showCurrentPicture);
    row->addWidget(picture_, 1);

    auto *notes = new QVBoxLayout;
    for (const QString &n : {u"nap1"_s, u"nap2"_s, u"nap3"_s}) {
        auto *box = ui::shown(new QLineEdit(this));
        box->setObjectName(n);
        // The note boxes stay hidden until rowChanged finds an article with a first note.
        box->hide();
        ui::fitToWidth(box, 40);
        notes->addWidget(box);
        notes_ << box;
    }
    notes->addStretch(1);
    row->addLayout(notes, 2);

    auto *din = new QGroupBox(u"DIN"_s, this);
    auto *prices = new QGridLayout(din);
    nabavna_ = shownBox(u"nabavna"_s, din);
    veleprodajna_ = shownBox(u"veleprodajna"_s, din);
    saPdv_ = shownBox(u"sapdv"_s, din);
    rabat_ = new ui::NumberBox(6, 3, din);
    rabat_->setObjectName(u"rabat"_s);
    rabat_->setValue(Decimal());
    ui::fitToWidth(rabat_, 9);
    rabat_->setStyleSheet(u"background-color: rgb(205,235,223);"_s);
    // The purchase price box is created in either case, so showPrices can fill it without asking;
    // without the right it is just hidden.
    const bool purchase = trade::showsPurchasePrices(s_.m.prio);
    // The counter closes the gap when the purchase price is left out: the rebate lands in grid row
    // 3 with that price and in row 2 without it.
    int r = 0;
    if (purchase) {
        prices->addWidget(new QLabel(u"Nabavna cena"_s, din), r, 0);
        prices->addWidget(nabavna_, r++, 1);
    } else {
        nabavna_->hide();
    }
    prices->addWidget(new QLabel(u"Veleprodajna cena"_s, din), r, 0);
    prices->addWidget(veleprodajna_, r++, 1);
    prices->addWidget(new QLabel(u"Veleprodajna + PDV"_s, din), r, 0);
    prices->addWidget(saPdv_, r++, 1);
    prices->addWidget(new QLabel(u"Rabat:"_s, din), r, 0);
    auto *rebate = new QHBoxLayout;
    rebate->addWidget(rabat_);
    rebate->addWidget(new QLabel(u"%"_s, din));
    prices->addLayout(rebate, r, 1);
    ui::whenLeft(rabat_, [this] {
        rabatLeft();
        return true;
    });
    row->addWidget(din);

    auto *side = new QVBoxLayout;
    vp_ = new QCheckBox(u"VP"_s, this);
    vppdv_ = new QCheckBox(u"VP+PDV"_s, this);
    mp_ = new QCheckBox(u"MP"_s, this);
    vp_->setObjectName(u"vp"_s);
    vppdv_->setObjectName(u"vppdv"_s);
    mp_->setObjectName(u"mp"_s);
    for (QCheckBox *c : {vp_, vppdv_, mp_})
        side->addWidget(c);
    ostale_ = new QPushButton(u"Ostale slike"_s, this);
    ostale_->hide();
    connect(ostale_, &QPushButton::clicked, this, [this] {
        // The gallery runs modally on the article current at the click, and the focus returns to
        // the grid afterwards so that the keyboard works there again.
        Pregslika(s_, current().value(u"sifrob"_s).toString(), this).exec();
        grid()->setFocus();
    });
    side->addWidget(ostale_);
    side->addStretch(1);
    row->addLayout(side);
    below()->addLayout(row);

    // Adds one line of buttons below the grid and returns them in the order given, so a caller can
    // keep hold of one.
    const auto buttonRow = [this](const QList<std::pair<QString, std::function<void()>>> &buttons) {
        auto *line = new QHBoxLayout;
        QList<QPushButton *> made;
        for (const auto &[caption, run] : buttons) {
            auto *b = new QPushButton(caption, this);
            connect(b, &QPushButton::clicked, this, run);
            line->addWidget(b);
            made << b;
        }
        line->addStretch(1);
        below()->addLayout(line);
        return made;
    };
    // The first button is kept as the target of the code box, so "Nadji sifru" must remain first
    // in this list.
    nadjiSifru_ = buttonRow({{u"Nadji sifru"_s, [this] { nadjiSifru(); }},
                             {u"Nadji naziv"_s, [this] { nadjiNaziv(); }},
                             {u"Napravi po kljucnim recima"_s, [this] { napraviPoKljucnim(); }},
                             {u"Filter po sifri"_s, [this] { otvoriFilter(true); }},
                             {u"Filter po nazivu"_s, [this] { otvoriFilter(false); }},
                             {u"Trazena roba"_s, [this] { trazenaRoba(); }}})
                      .at(0);
    buttonRow({{u"Cenovnik bez kolicina"_s, [this] { stampaj(StockListPrint::BezKolicina); }},
               {u"Lager lista sa nabavnom cenom i kolicinom"_s, [this] { stampaj(StockListPrint::SaNabavnom); }},
               {u"Lager lista sa prod. cenom i kolicinom"_s, [this] { stampaj(StockListPrint::SaProdajnom); }},
               {u"Cenovnik MP"_s, [this] { stampaj(StockListPrint::CenovnikMP); }},
               {u"Ponuda sa slikama"_s, [this] { stampaj(StockListPrint::Ponuda); }}});
}

QList<QVariantMap> Llista::makeRows()
{
    // The session is brought up to date here as well, so the list is made for the warehouse the
    // box shows now.
    s_.m.magacin = padded(magacin_->text(), 5);
    StockListChoice c{s_.m.magacin, choiceCode(grupa_), choiceCode(proizvod_), {}};
    // Each bound travels with its switch: the number is passed even when the switch is off, and
    // the switch says whether it is to count.
    c.bounds = {manjaOn_->isChecked(), int(manja_->value().toLongLong()), vecaOn_->isChecked(),
                int(veca_->value().toLongLong())};
    return lagerLista(s_.db(), c);
}

void Llista::made()
{
    // From here on, leaving the code box leads to the search button. The list then opens on the
    // first code beginning with the text in the box, or with no current row if none does.
    s_.m.gotova = true;
    goTo(firstBeginning(rows(), u"sifrob"_s, sifra_->text()));
}

void Llista::napraviPoKljucnim()
{
    Nadjikljuc search(s_, this);
    search.exec();
    if (search.found()) {  // Esc keeps the list as it was
        showRows(lagerListaPoKljucnim(s_.db(), magacin_->text(), *search.found(), s_.m.kurs));
        // The flag is set here because this list does not come from makeRows; the code box must
        // behave the same after either way of filling.
        s_.m.gotova = true;
    }
    grid()->setFocus();
}

QVariantMap Llista::current() const
{
    const int r = currentRow();
    // Without a current row the result is an empty map, whose values read as empty text or zero,
    // so callers need no separate check before reading a field.
    return r < 0 ? QVariantMap() : rows().at(r);
}

void Llista::goTo(int row)
{
    if (row < 0) {
        grid()->setCurrentIndex(QModelIndex());
        // Called directly because clearing an index that was already empty emits no signal, and
        // the lower part could then keep showing an old article. A valid row relies on the signal
        // instead.
        rowChanged();
    } else {
        grid()->setCurrentIndex(grid()->model()->index(row, 0));
    }
    grid()->setFocus();
}

void Llista::rowChanged()
{
    const QVariantMap r = current();
    const QString code = r.value(u"sifrob"_s).toString();
    const QString thumbnail = malaSlika(s_.settings, code);
    const QString gallery = numerisanaSlika(s_.settings, code, 1);
    ostale_->setVisible(!r.isEmpty() && !gallery.isEmpty());
    s_.m.sifraslike2 = gallery;
    picture_->showFile(thumbnail.isEmpty() ? slikaIliLogo(s_.settings, QString()) : thumbnail);
    const QString full = velikaSlika(s_.settings, code);
    // Without a small picture the session points to a fixed file in the picture folder. With one,
    // it points to the large picture, or to the small one if there is no large. toggleMark later
    // copies this path into the row.
    s_.m.sifraslike = thumbnail.isEmpty() ? QDir(s_.settings.folder(s_.settings.slike)).filePath(u"dravokest.jpg"_s)
                                          : (full.isEmpty() ? thumbnail : full);
    QStringList notes;
    if (!code.isEmpty()) {
        if (const data::Found<trade::Artikal> a = trade::findArticle(s_.db(), code))
            notes = {a->nap1.trimmed(), a->nap2.trimmed(), a->nap3.trimmed()};
    }
    // The first note decides for all three: if it is empty, the other two stay hidden as well.
    const bool showNotes = !notes.isEmpty() && !notes.at(0).isEmpty();
    for (int i = 0; i < notes_.size(); ++i) {
        notes_[i]->setVisible(showNotes);
        notes_[i]->setText(showNotes ? notes.at(i) : QString());
    }
    s_.m.stopa = Decimal::fromVariant(r.value(u"stopa"_s));
    // The session gets the code at 13 characters, which is 13 spaces when there is no current row.
    s_.m.sifrob = padded(code, 13);
    s_.m.nazrob = r.value(u"naziv"_s).toString();
    showPrices();
}

void Llista::showPrices()
{
    const QVariantMap r = current();
    if (r.isEmpty()) {
        for (QLineEdit *b : {nabavna_, veleprodajna_, saPdv_})
            b->clear();
        return;
    }
    // The rebate is taken from the box and applied only to the prices shown; the row itself stays
    // unchanged, so a new rebate always starts from the stored prices.
    const ShownPrices p = shownPrices(r, rabat_->value());
    nabavna_->setText(p.nabavna.toString(2));
    veleprodajna_->setText(p.veleprodajna.toString(2));
    saPdv_->setText(p.saPdv.toString(2));
}

void Llista::rabatLeft()
{
    s_.m.rabat = rabat_->value();
    // The background warns that a rebate is in force: it leaves its pale colour for any value
    // other than zero and returns to it at zero.
    rabat_->setStyleSheet(s_.m.rabat.isZero() ? u"background-color: rgb(205,235,223);"_s
                                              : u"background-color: rgb(255,0,255);"_s);
    showPrices();
    // The focus moves only after the box has been left completely, hence the zero timer.
    QTimer::singleShot(0, grid(), [this] { grid()->setFocus(); });
}

void Llista::nadjiSifru()
{
    s_.m.sifrob = sifra_->text();
    // Sorting comes first, so that the hit is the first match in code order and the rows after it
    // continue from there.
    sortBy(u"sifrob"_s);
    const int row = firstBeginning(rows(), u"sifrob"_s, sifra_->text());
    if (row >= 0) {
        goTo(row);
        return;
    }
    // the notice of a code the list does not hold, modeless
    if (!programForms().open(u"nemaslike"_s, s_, this))
        poruka(s_, u"Ne postoji ta sifra robe u bazi!"_s);
}

void Llista::nadjiNaziv()
{
    sortBy(u"naziv"_s);
    // A name that is not found gives a negative row, so goTo leaves the list without a current
    // row; the code search shows a notice instead.
    goTo(firstBeginning(rows(), u"naziv"_s, naziv_->text()));
}

void Llista::headerClicked(int column)
{
    // A column outside the description yields an empty field name, which the next test turns away
    // along with the columns that do not sort.
    const QString field = description().columns.value(column).field;
    if (field != u"rb" && field != u"sifrob" && field != u"naziv")
        return;
    // The article is remembered by code because sorting changes row numbers. With no current row
    // the code is empty and the search below is skipped.
    const QString code = current().value(u"sifrob"_s).toString();
    sortBy(field);
    // the row shown stays current
    for (qsizetype i = 0; !code.isEmpty() && i < rows().size(); ++i)
        if (rows().at(i).value(u"sifrob"_s).toString() == code) {
            goTo(int(i));
            return;
        }
}

void Llista::toggleMark(int row)
{
    if (row < 0 || row >= rows().size())
        return;
    QVariantMap r = rows().at(row);
    if (malaSlika(s_.settings, r.value(u"sifrob"_s).toString()).isEmpty())
        return;  // a row without its picture is not marked
    // The first marking makes any other value 2, and repeated clicks then alternate between 1 and
    // 2.
    r.insert(u"kod"_s, r.value(u"kod"_s).toInt() == 2 ? 1 : 2);
    // The path in the session belongs to the current row, so the caller must make this row current
    // first, as eventFilter does. Otherwise the mark would carry another article's picture.
    r.insert(u"lokacija"_s, s_.m.sifraslike);
    changeRow(row, r);
}

void Llista::showCurrentPicture()
{
    showPicture(u"slika"_s, slikaIliLogo(s_.settings, current().value(u"sifrob"_s).toString()), this);
    grid()->setFocus();
}

void Llista::trazenaRoba()
{
    programForms().open(u"trazenaroba"_s, s_, this);
    grid()->setFocus();
}

void Llista::otvoriFilter(bool byCode)
{
    // Exactly one flag is set, and filtriraj reads it when the filter window hands over its text.
    s_.m.filsif = byCode;
    s_.m.filnaz = !byCode;
    auto *w = new Vidifilter(s_, this);
    // The window runs beside the list and nothing keeps a pointer to it, so it deletes itself on
    // closing.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

void Llista::filtriraj(const QString &text)
{
    if (!s_.m.filsif && !s_.m.filnaz)
        return;
    // Filtering works on the rows shown now, so a second filter narrows the first. Dropped rows
    // come back only when the list is made again.
    const QList<QVariantMap> kept = filteredRows(rows(), text, s_.m.filsif);
    // An unchanged count is taken to mean that nothing was dropped, and the grid then keeps its
    // current row.
    if (kept.size() != rows().size())
        showRows(kept);
}

void Llista::printing()
{
    // The report's ordinary print uses the layout with prices and all rows shown. Setting both
    // fields here clears what an earlier special print left in them.
    print_ = StockListPrint::SaCenom;
    printed_ = rows();
}

std::unique_ptr<QTextDocument> Llista::printed(StockListPrint p)
{
    // The kind and the rows must be set before the document is built, because printRows and
    // printValues read them from these members.
    print_ = p;
    switch (p) {
    case StockListPrint::CenovnikMP: {
        QList<QVariantMap> all = rows();
        printed_ = retailPriceListRows(all);
        showRows(all);  // the numbers stay in the rows
        break;
    }
    case StockListPrint::Ponuda: {
        QList<QVariantMap> marked;
        for (const QVariantMap &r : rows())
            if (r.value(u"kod"_s).toInt() == 2)
                marked << r;
        printed_ = marked;
        showRows(marked);  // the list keeps only the marked rows
        break;
    }
    default:
        printed_ = rows();
    }
    return document(printLayout(p));
}

void Llista::stampaj(StockListPrint p)
{
    // The document is owned here and is released once showPrint returns.
    const std::unique_ptr<QTextDocument> doc = printed(p);
    showPrint(*doc);
}

QList<QVariantMap> Llista::printRows(const QString &) const
{
    // The prices are removed as the rows are handed out, so the rule covers the printed rows
    // whatever print filled them.
    return trade::showsPurchasePrices(s_.m.prio) ? printed_ : withoutPurchasePrices(printed_);
}

QVariantMap Llista::printValues(const QString &) const
{
    QVariantMap v = values();
    // Inserting a map replaces keys already present, so the switches win over the general values,
    // and the three check boxes set below win over both.
    v.insert(printSwitches(print_, printed_, trade::showsPurchasePrices(s_.m.prio)));
    v.insert(u"vp"_s, vp_->isChecked());
    v.insert(u"vppdv"_s, vppdv_->isChecked());
    v.insert(u"mp"_s, mp_->isChecked());
    return v;
}

void Llista::exportRows(const ui::ReportExport &e, const data::Table &fields, const QList<QVariantMap> &rows)
{
    // An export follows the same purchase price rule as a print, although it receives its rows by
    // another way.
    ProgramReport::exportRows(e, fields, trade::showsPurchasePrices(s_.m.prio) ? rows : withoutPurchasePrices(rows));
}

bool Llista::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter without a current row is not taken here and goes on to the normal handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentRow() >= 0) {
            showCurrentPicture();
            return true;
        }
    }
    if (watched == grid()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *e = static_cast<QMouseEvent *>(event);
        // Mouse positions are relative to the viewport, which is what indexAt expects; that is why
        // clicks are watched there and keys on the grid.
        const QModelIndex at = grid()->indexAt(e->position().toPoint());
        if (e->button() == Qt::RightButton && at.isValid()) {
            // The clicked row becomes current before it is marked, so that rowChanged puts its
            // picture path into the session for toggleMark to copy.
            grid()->setCurrentIndex(at);
            toggleMark(at.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The list is the parent, so it destroys this window with itself and the pointer captured below
// cannot outlive it. The window flag still gives it a frame of its own.
Vidifilter::Vidifilter(Session &s, Llista *list) : QWidget(list, Qt::Window), s_(s)
{
    setObjectName(u"vidifilter"_s);
    setWindowTitle(u"Filter"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Unesite tekst za filtriranje:"_s, this));
    auto *text = new ui::UpperCaseEdit(this);
    text->setObjectName(u"tekst"_s);
    text->setMaxLength(20);
    ui::fitToWidth(text, 20);
    layout->addWidget(text);
    auto *napravi = new QPushButton(u"Napravi"_s, this);
    napravi->setDefault(true);
    layout->addWidget(napravi);
    connect(napravi, &QPushButton::clicked, this, [this, list, text] {
        // The filter runs before closing, while the flag chosen by otvoriFilter is still set.
        list->filtriraj(text->text());
        close();
    });
    ui::formKey(this, Qt::Key_Escape, u"Zatvori"_s, [this] {
        // With both flags off filtriraj returns at once, until otvoriFilter sets one of them
        // again.
        s_.m.filsif = false;
        s_.m.filnaz = false;
        close();
    });
    ui::installEnterKeys(this);
    text->setFocus();
}

}  // namespace lagerko
