/*
 * Shows the articles with their stock, prices, key words and picture, and writes them through the
 * goods procedures instead of the base class. The base class calls the overrides here:
 * addDetails() fills the stock columns, rowShown() moves the side panels and the session to the
 * row, and write() and removeEntry() store the changes. The article code is held twice, padded in
 * s_.m.sifrob and plain in sifrob_ for the panels of this form. s_.m also carries the group and
 * manufacturer codes that are offered to the boxes.
 */
#include "lagerko/forms/masterdata/roba.h"

#include "common/core/apperror.h"
#include "common/ui/valueformat.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/masterdata/istinaz.h"
#include "lagerko/forms/masterdata/kljucne.h"
#include "lagerko/forms/masterdata/kopikljuc.h"
#include "lagerko/forms/masterdata/slika1.h"
#include "lagerko/forms/masterdata/slikarobe.h"
#include "lagerko/proc/izvoz.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/goodsnames.h"
#include "lagerko/proc/masterdata/pictures.h"
#include "lagerko/proc/stock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

// The columns kolicina and procen have no boxes: addDetails() fills them from the stock row. The
// fourth name in a lookup, nazgru or nazpro, is also the object name by which modeEntered() finds
// the box, so the two must change together.
ui::RegisterDescription robaDescription()
{
    return {
        .name = u"roba"_s,
        .title = u"Roba"_s,
        .table = u"roba"_s,
        .code = {.field = u"sifrob"_s, .caption = u"Sifra:"_s, .tag = u"sifrob"_s, .typed = true,
                 .duplicateMessage = u"Ne mozete uneti postojecu sifru robe"_s, .proposed = false, .editable = true,
                 .refusedOnLeave = true, .duplicateTitle = u"Poruka!"_s},
        .columns = {{.field = u"sifrob"_s, .header = u"Sifra"_s, .tag = u"sifrob"_s, .enterTakesOver = true, .keepsRow = true},
                    {.field = u"naziv"_s, .header = u"Naziv"_s, .tag = u"naziv"_s, .enterTakesOver = true, .keepsRow = true},
                    {u"jm"_s, u"JM"_s, {}, true},
                    {.field = u"kolicina"_s, .header = u"Kolicina"_s, .enterTakesOver = true, .shownAs = u"zalihe.ukol"_s},
                    {.field = u"procen"_s, .header = u"VP cena"_s, .enterTakesOver = true, .shownAs = u"zalihe.procen"_s}},
        .fields = {
            {.name = u"naziv"_s, .caption = u"Naziv:"_s},
            {.name = u"katbroj"_s, .caption = u"Kataloski broj:"_s},
            {.name = u"jm"_s, .caption = u"Jed. mere:"_s},
            {.name = u"tarifa"_s, .caption = u"Tarifa:"_s, .kind = Kind::Code, .pickList = u"tarife"_s},
            {.name = u"minkol"_s, .caption = u"Minimalna kolicina:"_s, .kind = Kind::Number},
            {.name = u"optkol"_s, .caption = u"Optimalna kolicina:"_s, .kind = Kind::Number},
            {.name = u"grupa"_s, .caption = u"Robna grupa:"_s, .kind = Kind::Code, .pickList = u"grupe1"_s,
             .lookup = {u"grupa"_s, u"grupa"_s, u"naziv"_s, u"nazgru"_s, u"Poruka!!!!"_s,
                        u"Zao mi je ali ne postoji takva grupa!"_s}},
            {.name = u"proizvod"_s, .caption = u"Proizvodjac:"_s, .kind = Kind::Code, .pickList = u"proizvod"_s,
             .lookup = {u"proizvod"_s, u"sifra"_s, u"naziv"_s, u"nazpro"_s, u"Poruka!!!!"_s,
                        u"Zao mi je ali ne postoji takav proizvodjac!"_s}},
            {.name = u"rabat"_s, .caption = u"Rabat:"_s, .kind = Kind::Number},
            {.name = u"nap1"_s, .caption = u"Napomena:"_s},
            {.name = u"nap2"_s, .caption = QString()},
            {.name = u"nap3"_s, .caption = QString()},
            {.name = u"cenovnik"_s, .caption = u"Cenovnik:"_s, .letters = u"DN"_s, .initial = u"D"_s},
            {.name = u"ambkol"_s, .caption = u"Kolicina u originalnoj ambalazi:"_s, .kind = Kind::Number},
            {.name = u"sifra2"_s, .caption = u"Sifra u fiskalnom:"_s, .readOnly = true},
        },
        .search = {u"naziv"_s, u"naziv"_s, u"Unesite deo naziva robe:"_s},
        .moreSearches = {{u"sifrob"_s, u"sifrob"_s, u"Unesite sifru robe:"_s, u"trazisifru"_s}},
        .boxRows = 8,
    };
}

constexpr int kCodeWidth = 13;  // roba.sifrob

// Fills up with blanks but never cuts: with width 4, "12" gets two blanks after it, and a code of
// five characters stays whole.
QString padded(const QString &code, int width)
{
    return code.leftJustified(width, u' ');
}

QLineEdit *priceBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The sample has ten digits before the point and five after it, which matches the 15 and 5 of
    // the number format in rowShown(); 16 pixels are added to the text width.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999,999.99999")) + 16);
    return box;
}

}  // namespace

Roba::Roba(Session &s, QWidget *parent, Opened opened) : ProgramRegister(s, robaDescription(), parent, opened)
{
    // beside the list: the key words and the picture
    auto *right = new QWidget(this);
    auto *side = new QVBoxLayout(right);
    side->setContentsMargins(0, 0, 0, 0);
    kljucne_ = new Kljucne(s_, right);
    // The right to edit is read while the form is built, here and for the batch buttons below.
    kljucne_->setEditingAllowed(editingAllowed());
    connect(kljucne_, &Kljucne::finished, this, [this] { list()->setFocus(); });
    auto *kopiranje = new QPushButton(u"Kopiranje kljucnih reci"_s, right);
    connect(kopiranje, &QPushButton::clicked, this, &Roba::kopiranje);
    slika_ = new SlikaRobe(right);
    slika_->setMinimumSize(200, 150);
    connect(slika_, &SlikaRobe::clicked, this, &Roba::pokaziSliku);
    side->addWidget(kljucne_, 1);
    side->addWidget(kopiranje);
    side->addWidget(slika_, 1);
    placeBesideList(right);

    // beside the boxes: the prices of the stock row and the batch jobs
    auto *prices = new QWidget(this);
    auto *form = new QFormLayout(prices);
    mpcena_ = priceBox(u"mpcenadin"_s, prices);
    nabavna_ = priceBox(u"nabcen"_s, prices);
    vpcena_ = priceBox(u"procen"_s, prices);
    vpcenaPdv_ = priceBox(u"procenpdv"_s, prices);
    form->addRow(u"MP cena din:"_s, mpcena_);
    form->addRow(u"Nabavna:"_s, nabavna_);
    form->addRow(u"VP cena din:"_s, vpcena_);
    form->addRow(u"VP cena +PDV din:"_s, vpcenaPdv_);
    const auto batch = [&](const QString &caption, void (Roba::*job)()) {
        auto *b = new QPushButton(caption, prices);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, job);
        form->addRow(b);
        batch_ << b;
        return b;
    };
    batch(u"Lista robe bez slike"_s, &Roba::listaBezSlike);
    batch(u"Provera naziva artikala"_s, &Roba::proveraNaziva);
    // Joins the batch buttons, though it stands beside the list, so that it is hidden and disabled
    // together with them.
    batch_ << kopiranje;
    testira_ = new QLabel(prices);
    testira_->setObjectName(u"testira"_s);
    form->addRow(testira_);
    // the vehicles of an article: the button is never shown
    auto *vozila = new QPushButton(u"Vozila"_s, prices);
    connect(vozila, &QPushButton::clicked, this, [this] { programForms().open(u"vozila"_s, s_, window()); });
    form->addRow(vozila);
    vozila->hide();
    placeBesideBoxes(prices);
    for (QPushButton *b : std::as_const(batch_))
        b->setVisible(editingAllowed());

    list()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list(), &QWidget::customContextMenuRequested, this, &Roba::oznaka);
    slika_->showFile(slikaIliLogo(s_.settings, QString()));
}

void Roba::addDetails(QList<data::RegisterRecord> &rows) const
{
    if (rows.isEmpty())
        return;
    QStringList codes;
    for (const data::RegisterRecord &row : std::as_const(rows))
        codes << row.text(u"sifrob"_s);
    // One call gets the stock for the whole set of codes instead of one call per row. The
    // warehouse is trimmed because Magacin1 leaves it padded to five characters.
    const QHash<QString, StockRow> stock = stockRows(s_.db(), s_.m.magacin.trimmed(), codes);
    for (data::RegisterRecord &row : rows) {
        const auto it = stock.constFind(row.text(u"sifrob"_s));
        // An article without a stock row in this warehouse keeps its two stock cells as they came.
        if (it == stock.cend())
            continue;
        row.values.insert(u"kolicina"_s, it->onHand().toString(3));
        row.values.insert(u"procen"_s, it->procen.toString(5));
    }
}

void Roba::setArticle(const data::RegisterRecord &row)
{
    s_.m.sifrob = padded(row.text(u"sifrob"_s), kCodeWidth);
    s_.m.nazrob = row.text(u"naziv"_s);
    s_.m.jm = row.text(u"jm"_s);
}

void Roba::rowShown(const data::RegisterRecord &row)
{
    setArticle(row);
    sifrob_ = row.text(u"sifrob"_s);
    // Has to run before the price boxes are filled, as they read mpcenadin, ncena and pcena from
    // the session and not from the row.
    robica(s_, sifrob_);
    const ui::ValueFormat price{ui::ValueFormat::Kind::Number, 15, 5};
    mpcena_->setText(price.text(s_.m.mpcenadin.toString(5)));
    nabavna_->setText(price.text(s_.m.ncena.toString(5)));
    vpcena_->setText(price.text(s_.m.pcena.toString(5)));
    vpcenaPdv_->setText(price.text(s_.m.pcena.toString(5)));
    kljucne_->showArticle(sifrob_);
    slika_->showFile(slikaIliLogo(s_.settings, sifrob_));
}

void Roba::takenOver(const data::RegisterRecord &row)
{
    // Only the session is set; prices, key words and picture stay on the row last shown.
    setArticle(row);
}

// `which` tells the searches of the description apart, with 1 for the one by sifrob; an empty
// value leaves m.sifrob as it was.
void Roba::found(int which, const QString &value)
{
    // the code search leaves the last code it found in m.sifrob
    if (which == 1 && !value.isEmpty())
        s_.m.sifrob = padded(value, kCodeWidth);
}

void Roba::modeEntered(Mode m)
{
    // The batch jobs can move the list or read it again, so they are off while a row is being
    // typed.
    for (QPushButton *b : std::as_const(batch_))
        b->setEnabled(m == Mode::Browse);
    if (m == Mode::New) {
        // A new article starts with a blank group, while m.proizvod is left alone, so
        // codeOffered() offers the manufacturer last stored there.
        s_.m.grupa = Publics::blanks(4);
        s_.m.nazgru.clear();
    } else if (m == Mode::Edit) {
        if (const std::optional<data::RegisterRecord> r = currentRow()) {
            // Loads the row's own codes, so that codeOffered() returns these and not ones left
            // over from an earlier entry.
            s_.m.grupa = padded(r->text(u"grupa"_s), 4);
            s_.m.proizvod = padded(r->text(u"proizvod"_s), 6);
            s_.m.nazgru = findChild<QLineEdit *>(u"nazgru"_s)->text();
            s_.m.nazpro = findChild<QLineEdit *>(u"nazpro"_s)->text();
        }
    }
}

std::optional<QString> Roba::codeOffered(const ui::RegisterField &f)
{
    if (f.name == u"grupa")
        return s_.m.grupa;
    if (f.name == u"proizvod")
        return s_.m.proizvod;
    return std::nullopt;
}

void Roba::codeChosen(const ui::RegisterField &f, const QString &code, const QString &name)
{
    // an emptied box blanks the code too, so it is not offered again
    if (f.name == u"grupa") {
        s_.m.grupa = padded(code, 4);
        s_.m.nazgru = name;
    } else if (f.name == u"proizvod") {
        s_.m.proizvod = padded(code, 6);
        s_.m.nazpro = code.isEmpty() ? Publics::blanks(30) : name;
    }
}

Roba::Written Roba::write(const Entry &entry)
{
    using Outcome = Written::Outcome;
    Written w;
    Artikal a = artikalIz(entry.values);
    a.sifrob = entry.code;
    if (!entry.id) {
        if (!novaRoba(s_, a)) {
            // The outcome is still the default one; the cursor goes back to the code box.
            findChild<QLineEdit *>(u"sifrob"_s)->setFocus();
            return w;
        }
        w.outcome = Outcome::Written;
        // novaRoba() answers only yes or no, so the id is read back by code; 0 stands for a row
        // that is not found.
        w.id = table().idOf(entry.code).value_or(0);
        return w;
    }
    w.id = *entry.id;
    // Gets both the typed values and the loaded ones. Of its answers, Izmenjena becomes Changed,
    // while NijeUpisana leaves the default outcome. entry.loaded must be set whenever entry.id is.
    switch (ispravkaRobe(s_, *entry.id, a, artikalIz(entry.loaded->values))) {
    case IspravkaRobe::Upisana:
        w.outcome = Outcome::Written;
        break;
    case IspravkaRobe::Izmenjena:
        w.outcome = Outcome::Changed;
        break;
    case IspravkaRobe::NijeUpisana:
        break;
    }
    return w;
}

bool Roba::removeEntry(const data::RegisterRecord &row)
{
    return obrisiRobu(s_, row.text(u"sifrob"_s));
}

void Roba::oznaka(const QPoint &at)
{
    const QModelIndex index = list()->indexAt(at);
    if (!editingAllowed() || mode() != Mode::Browse || !index.isValid() || index.column() != 0)
        return;
    // Comes first, because a right click need not have moved the current row, and currentRow() has
    // to answer for the row clicked.
    list()->setCurrentIndex(index);
    if (const std::optional<data::RegisterRecord> r = currentRow(); r && prebaciOznaku(s_, r->id))
        showRow(r->id);
}

void Roba::listaBezSlike()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every way out, the early return below included, so the wait cursor and the progress
    // text are not left behind.
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        testira_->clear();
    });
    QElapsedTimer shown;
    shown.start();
    const std::optional<TableRows> rows = nemaslike(s_, listTag(), [&](const QString &code) {
        // At most one repaint in 100 ms: a code arriving after 99 ms is skipped, one after 100 ms
        // is shown.
        if (shown.elapsed() < 100)
            return;
        testira_->setText(code);
        // Paints at once without going through the event loop, so the job does not handle clicks
        // here.
        testira_->repaint();
        shown.restart();
    });
    if (!rows)
        return;
    // A failed export is reported, and the list is still read again below.
    try {
        izvezi(s_.settings, u"nemaslike"_s, *rows);
    } catch (const core::AppError &e) {
        message(u"Upozorenje"_s, e.message());
    }
    showRow(std::nullopt);
    list()->setFocus();
}

void Roba::proveraNaziva()
{
    std::optional<QList<NazivArtikla>> clashes;
    {
        // The inner block gives the cursor back before the dialog opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The qualified name is needed: inside the class, plain proveraNaziva would find this
        // method and not the function.
        clashes = lagerko::proveraNaziva(s_);
    }
    // Only a missing result stops here; an empty list still opens the dialog.
    if (!clashes)
        return;
    Istinaz form(s_, this);
    form.exec();
    if (form.chosen())
        standOnFirstFrom(u"naziv"_s, u"naziv"_s, *form.chosen());
    else if (const std::optional<data::RegisterRecord> r = currentRow())
        showRow(r->id);  // the names may have changed
    list()->setFocus();
}

void Roba::kopiranje()
{
    if (sifrob_.isEmpty())
        return;
    Kopikljuc form(s_, sifrob_, this);
    form.exec();
    // Read again however the dialog ended, since the key words may have changed.
    kljucne_->showArticle(sifrob_);
}

void Roba::pokaziSliku()
{
    // The same call as in rowShown(), so the dialog gets the picture of the article in the panel.
    Slika1 form(slikaIliLogo(s_.settings, sifrob_), this);
    form.exec();
}

}  // namespace lagerko
