/*
 * Shows the sales of articles by quantity and, under the grid, details of the current row.
 * makeRows passes the boxes to prokol; made and every change of the current cell then lead to
 * showCurrent, which fills the notes, the four prices and the thumbnail from the row's own fields.
 * A click on the thumbnail goes through an event filter to openPicture, which shows the picture
 * window for the same row. The row is looked up afresh each time, so only the thumbnail's path is
 * kept between calls.
 */
#include "lagerko/forms/reports/salesbyquantity.h"

#include "common/core/amountformat.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/forms/shared/slikapk.h"
#include "lagerko/proc/masterdata/pictures.h"
#include "lagerko/proc/reports/salesbyquantity.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

const QColor kMissed(144, 238, 144);  // light green

// Runs `clicked` on a click of the widget it watches.
class Clicks : public QObject {
public:
    // The parent owns the filter, so it is deleted together with the widget it is created for.
    Clicks(QObject *parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The release of any mouse button counts as a click. Other events return false and reach
        // the widget as usual, while the release is consumed.
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        // The callback may open a modal dialog, as openPicture does, and then this call returns
        // only after the dialog has closed.
        clicked_();
        return true;
    }

private:
    std::function<void()> clicked_;
};

// The captions, not the field names, tell what the columns hold here: pcena is the missed
// quantity, ncena the quantity ever sold and ukolicina the typed order proposal.
ui::ReportDescription prokolDescription()
{
    return {.name = u"prokol"_s,
            .title = u"Promet robe po kolicinama"_s,
            .columns = {{u"sifrob"_s, u"Sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s}, {u"ikolicina"_s, u"Izlazna kolicina"_s},
                        {u"stanje"_s, u"Kolicina"_s}, {u"pcena"_s, u"Promasena kol"_s}, {u"ncena"_s, u"Ikad prodato"_s},
                        {u"ukolicina"_s, u"Porucujemo"_s}},
            .layout = u"prokol"_s,
            .printCaption = u"Stampanje prometa"_s,
            .clicks = ui::HeaderClicks::Tagged,  // no column has a tag: the rows stay in code order
            .f8Removes = true,
            .exported = {u"Export u excel"_s, u"tolmek_prodato"_s, prokolExportFields()},
            .typed = {u"ukolicina"_s},
            .cellColour = [](const QVariantMap &row, const QString &field) {
                // A missed quantity of 3 colours its cell green; 0 leaves it plain, as do all
                // other fields.
                return field == u"pcena" && !Decimal::fromVariant(row.value(field)).isZero() ? kMissed : QColor();
            }};
}

// prokol's fields, the quantities from sold to ever sold at two decimals.
data::Table prokolFields(const Session &s)
{
    return ProgramReport::inCents(s.scratch->schema().at(u"prokol"_s), {u"ikolicina"_s, u"stanje"_s, u"pcena"_s, u"ncena"_s});
}

// Read-only and without focus, so Tab passes these boxes by and the keyboard stays with the
// parameters and the grid. The notes use it as well and only change the alignment.
QLineEdit *priceBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

Prokol::Prokol(Session &s, QWidget *parent) : ProgramReport(s, prokolDescription(), prokolFields(s), parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(u"01"_s);
    // setText does not raise editingFinished, so the "01" above is not written to the session by
    // itself; this runs when the user presses Enter or leaves the box.
    connect(magacin_, &QLineEdit::editingFinished, this, [this] { s_.m.magacin = magacin_->text().trimmed(); });
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    p.newColumn();
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Proizvodjac:"_s);
    necu0_ = new QCheckBox(u"  Necu 0"_s, &p);
    necu0_->setObjectName(u"necu0"_s);
    p.add({}, necu0_);

    below()->addWidget(new QLabel(u"F8 - brisanje stavke"_s, this));
    auto *row = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    // These object names are also the row's field names: showCurrent looks each note up by
    // objectName(), so renaming one here would leave its box empty and hidden.
    for (const char *n : {"nap1", "nap2", "nap3"}) {
        auto *box = priceBox(QString::fromLatin1(n), this);
        box->setAlignment(Qt::AlignLeft);
        box->hide();
        notes->addWidget(box);
        notes_ << box;
    }
    notes->addStretch();
    row->addLayout(notes, 1);
    auto *prices = new QGridLayout;
    eur_ = priceBox(u"vpeur"_s, this);
    eurPdv_ = priceBox(u"vppdveur"_s, this);
    rsd_ = priceBox(u"vprsd"_s, this);
    rsdPdv_ = priceBox(u"vppdvrsd"_s, this);
    prices->addWidget(new QLabel(u"VP cena:"_s, this), 0, 0);
    prices->addWidget(eur_, 0, 1);
    prices->addWidget(new QLabel(u"EUR"_s, this), 0, 2);
    prices->addWidget(new QLabel(u"VP cena+PDV:"_s, this), 1, 0);
    prices->addWidget(eurPdv_, 1, 1);
    prices->addWidget(new QLabel(u"EUR"_s, this), 1, 2);
    prices->addWidget(new QLabel(u"VP cena:"_s, this), 2, 0);
    prices->addWidget(rsd_, 2, 1);
    prices->addWidget(new QLabel(u"RSD"_s, this), 2, 2);
    prices->addWidget(new QLabel(u"VP cena+PDV:"_s, this), 3, 0);
    prices->addWidget(rsdPdv_, 3, 1);
    prices->addWidget(new QLabel(u"RSD"_s, this), 3, 2);
    row->addLayout(prices);
    picture_ = new QLabel(this);
    picture_->setObjectName(u"slika"_s);
    picture_->setFixedSize(160, 120);
    // The picture is stretched to the fixed 160 by 120 label whatever its proportions.
    picture_->setScaledContents(true);
    picture_->setFrameShape(QFrame::Box);
    picture_->installEventFilter(new Clicks(picture_, [this] { openPicture(); }));
    row->addWidget(picture_);
    below()->addLayout(row);

    // The connection is to the selection model the grid has now. Setting another model on the view
    // would replace it, and the details would stop following the current row.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(); });
    magacin_->setFocus();
}

QList<QVariantMap> Prokol::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    return prokol(s_.db(), {magacin_->text(), od_->date(), do_->date(), choiceCode(proizvod_), necu0_->isChecked()});
}

QVariantMap Prokol::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    return v;
}

void Prokol::printing()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
}

// A new run can leave the current cell where it was, and then currentChanged says nothing, so the
// details are refreshed from here. showCurrent brings back those notes that have text.
void Prokol::made()
{
    for (QLineEdit *n : notes_)
        n->hide();
    showCurrent();
}

void Prokol::showCurrent()
{
    const int at = currentRow();
    // With no current row, or one outside rows(), an empty map stands in: the notes are hidden,
    // the prices are worked out from empty values and the thumbnail falls back to bk.jpg.
    const QVariantMap row = at >= 0 && at < rows().size() ? rows().at(at) : QVariantMap{};
    for (QLineEdit *n : notes_) {
        const QString text = row.value(n->objectName()).toString().trimmed();
        n->setText(text);
        n->setVisible(!text.isEmpty());
    }
    // The four prices are worked out anew from the row's stvacen and stopa and the session's rate
    // m.kurs, so a changed rate shows at the next change of row.
    const FourPrices p = fourPrices(Decimal::fromVariant(row.value(u"stvacen"_s)), Decimal::fromVariant(row.value(u"stopa"_s)),
                                    s_.m.kurs);
    eur_->setText(core::withThousands(p.eur, 2));
    eurPdv_->setText(core::withThousands(p.eurWithVat, 2));
    rsd_->setText(core::withThousands(p.rsd, 2));
    rsdPdv_->setText(core::withThousands(p.rsdWithVat, 2));
    const QString sifrob = row.value(u"sifrob"_s).toString();
    // The article's small picture comes first, then bk.jpg; if neither is found the path stays
    // empty and an empty pixmap clears the previous row's picture.
    thumbnail_ = sifrob.trimmed().isEmpty() ? QString() : malaSlika(s_.settings, sifrob);
    if (thumbnail_.isEmpty())
        thumbnail_ = s_.settings.locate(u"bk.jpg"_s);
    picture_->setPixmap(thumbnail_.isEmpty() ? QPixmap() : QPixmap(thumbnail_));
}

void Prokol::openPicture()
{
    if (currentRow() < 0)
        return;
    // exec() blocks until the window is closed, so it can live on the stack. The focus then goes
    // back to the grid, where F8 and typing continue.
    Slikapk(s_.settings, rows().at(currentRow()).value(u"sifrob"_s).toString(), this).exec();
    grid()->setFocus();
}

}  // namespace lagerko
