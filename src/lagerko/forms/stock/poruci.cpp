/*
 * Keeps an order sheet in the grid that grows from build to build. makeRows turns the present rows
 * into a sheet, lets poruci work on it and gives the whole sheet back. Storing, zeroing and
 * exporting start from the grid's rows as well, so they work with the quantities as typed. The
 * period goes from the boxes to the session before a build and again before printing.
 */
#include "lagerko/forms/stock/poruci.h"

#include "common/data/fieldmap.h"
#include "common/ui/boxpanel.h"
#include "common/ui/busywindow.h"
#include "common/ui/codebox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/stock/ordering.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

// The field ncena holds the quantity to order, shown as "Porucujem", and not a price. ukolicina is
// the quantity sold in the period.
const QStringList kExported = {u"sifrob"_s, u"nazrob"_s, u"ukolicina"_s, u"ncena"_s};

ui::ReportDescription sheetDescription()
{
    // The article code is the only column left out of `typed`.
    return {
        .name = u"poruci"_s,
        .title = u"Porucivanje robe"_s,
        .columns = {{u"sifrob"_s, u"Sifrob"_s},
                    {u"nazrob"_s, u"Naziv robe"_s},
                    {u"ukolicina"_s, u"Kolicina prodata za period"_s},
                    {u"ikolicina"_s, u"Kolicina na lageru"_s},
                    {u"kolicina"_s, u"Ukupno prodato"_s},
                    {u"ncena"_s, u"Porucujem"_s}},
        .layout = u"poruci"_s,
        .printCaption = u"Stampanje kartice"_s,
        .clicks = ui::HeaderClicks::Ascending,
        .typed = {u"nazrob"_s, u"ukolicina"_s, u"ikolicina"_s, u"kolicina"_s, u"ncena"_s},
    };
}

}  // namespace

Poruci::Poruci(Session &s, QWidget *parent)
    : ProgramReport(s, sheetDescription(), u"poruci"_s, parent), fields_(s.scratch->schema().at(u"poruci"_s))
{
    ui::BoxPanel &p = parameters();
    p.add(ui::Field{.name = u"magacin"_s, .caption = u"Magacin:"_s, .width = 5});
    p.setValue(u"magacin"_s, u"01"_s);
    // the code as typed, without a look-up
    p.whenLeft(u"magacin"_s, [this] {
        s_.m.magacin = parameters().value(u"magacin"_s).toString().trimmed().leftJustified(5, u' ');
        return true;
    });
    p.add({{.name = u"oddat"_s, .caption = u"Od:"_s, .kind = Kind::Date},
           {.name = u"dodat"_s, .caption = u"Do:"_s, .kind = Kind::Date}});
    p.setValues({{u"oddat"_s, QDate::currentDate()}, {u"dodat"_s, QDate::currentDate()}});
    p.newColumn();
    proizvod_ = choiceBox(s, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    progress_ = new QLabel(this);
    progress_->setObjectName(u"progress"_s);
    p.add(QString(), progress_);

    connect(addButton(u"Zapamti porudzbinu"_s), &QPushButton::clicked, this, &Poruci::zapamti);
    connect(addButton(u"Nuliranje porudzbine"_s), &QPushButton::clicked, this, &Poruci::nuliranje);
    connect(addButton(u"Excel samo poruceno"_s), &QPushButton::clicked, this, [this] { excel(false); });
    connect(addButton(u"Excel prodaja i poruceno"_s), &QPushButton::clicked, this, [this] { excel(true); });
    setWindowState(windowState() | Qt::WindowMaximized);
    p.widget(u"magacin"_s)->setFocus();
}

// Both makeRows and printing call this, so dates changed after the last build still reach the
// session before the print.
void Poruci::period()
{
    s_.m.oddat = parameters().value(u"oddat"_s).toDate();
    s_.m.dodat = parameters().value(u"dodat"_s).toDate();
}

QList<QVariantMap> Poruci::makeRows()
{
    period();
    const QString magacin = parameters().value(u"magacin"_s).toString();
    s_.m.magacin = magacin.trimmed().leftJustified(5, u' ');
    // Starting from the rows already shown keeps the articles of manufacturers built before, with
    // the quantities typed for them.
    QList<PoruciRow> sheet = poruciSheet(rows());
    int shown = 0;
    poruci(s_.db(), sheet, choiceCode(proizvod_), magacin, s_.m.oddat, s_.m.dodat, [this, &shown](const QString &code) {
        // The counter is tested before it grows, so the first code is shown and then every
        // hundredth after it: 250 codes paint three times, at 0, 100 and 200.
        if (shown++ % 100 == 0) {
            progress_->setText(code);
            progress_->repaint();
        }
    });
    progress_->clear();
    return poruciRows(sheet);
}

void Poruci::zapamti()
{
    const QString magacin = parameters().value(u"magacin"_s).toString();
    // The sheet is read from the grid at the click, so quantities typed since the build are stored
    // too.
    const QList<PoruciRow> sheet = poruciSheet(rows());
    ui::busyWhile([&] { zapamtiPorudzbinu(s_, magacin, sheet); });
}

void Poruci::nuliranje()
{
    // The zeros are put into a copy that then replaces the rows as a whole. Nothing is stored
    // here: that takes zapamti afterwards.
    QList<QVariantMap> zeroed = rows();
    for (QVariantMap &r : zeroed)
        r.insert(u"ncena"_s, data::fieldvalue::decimalValue(Decimal()));
    replaceRows(zeroed);
}

void Poruci::excel(bool sales)
{
    // The rows become a sheet so that poruciExport can choose among them by `sales`, and then rows
    // again for the export. fields_ describes the table's fields and kExported names the four that
    // go out.
    exportRows({u"Excel"_s, u"poruci"_s, kExported}, fields_, poruciRows(poruciExport(poruciSheet(rows()), sales)));
}

void Poruci::printing()
{
    period();
}

QVariantMap Poruci::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"magacin"_s, parameters().value(u"magacin"_s));
    return v;
}

}  // namespace lagerko
