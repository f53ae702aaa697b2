/*
 * Lists the requested goods that pass a filter and finds an article in the list by the beginning
 * of its code. makeRows copies the boxes into a TrazenoFilter and leaves the selection to pretraz.
 * The search fetches nothing: findCode sorts the rows already shown and moves the grid's current
 * cell.
 */
#include "lagerko/forms/stock/pretraz.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/stock/requested.h"

#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

ui::ReportDescription requestsDescription(const data::Table &fields)
{
    // The date and the article code are the two columns with a tag, and findCode sorts by the
    // second. The export takes the fields of the whole ptrazeno table and not just the columns
    // shown here.
    return {
        .name = u"pretraz"_s,
        .title = u"Pregled trazene robe"_s,
        .columns = {{.field = u"datum"_s, .header = u"Datum"_s, .tag = u"datum"_s, .keepsRow = true},
                    {u"vreme"_s, u"Vreme"_s},
                    {u"kupdob"_s, u"Komitent"_s},
                    {u"nazkom"_s, u"Naziv"_s},
                    {.field = u"sifrob"_s, .header = u"Sifrob"_s, .tag = u"sifrob"_s, .keepsRow = true},
                    {u"naziv"_s, u"Naziv"_s},
                    {u"kolicina"_s, u"Kolicina"_s},
                    {u"nazrad"_s, u"Radnik"_s},
                    {u"napomena"_s, u"Napomena"_s}},
        .layout = u"ptrazeno"_s,
        .clicks = ui::HeaderClicks::Ascending,
        .exported = {u"Excel"_s, u"trazeno"_s, ProgramReport::fieldNames(fields)},
    };
}

}  // namespace

Pretraz::Pretraz(Session &s, QWidget *parent)
    : ProgramReport(s, requestsDescription(s.scratch->schema().at(u"ptrazeno"_s)), u"ptrazeno"_s, parent)
{
    ui::BoxPanel &p = parameters();
    p.add({{.name = u"oddat"_s, .caption = u"Od:"_s, .kind = Kind::Date},
           {.name = u"dodat"_s, .caption = u"Do:"_s, .kind = Kind::Date}});
    p.setValues({{u"oddat"_s, QDate::currentDate()}, {u"dodat"_s, QDate::currentDate()}});
    p.newColumn();
    p.add({{.name = u"status"_s, .caption = {}, .kind = Kind::Choice,
            .choices = {u"Raspitivao se"_s, u"Naruceno"_s, u"Ukupno"_s}, .initial = u"1"_s},
           {.name = u"redovna"_s, .caption = {}, .kind = Kind::Choice,
            .choices = {u"Redovna roba"_s, u"Tarvono"_s, u"Sva roba"_s}, .initial = u"1"_s}});
    // Both choices start at 1, and makeRows passes their numbers on unchanged.
    p.setValues({{u"status"_s, 1}, {u"redovna"_s, 1}});
    p.newColumn();
    p.add(ui::Field{.name = u"necugr"_s, .caption = u"Necu GR"_s, .kind = Kind::Logical});
    proizvod_ = choiceBox(s, p, Choice::Manufacturer, u"Proizvodjac:"_s);
    auto *find = p.text(u"trazi"_s, u"Sifra robe:"_s, 13);
    // The search runs whenever the box is left, and the handler answers true whether a code was
    // found or not.
    ui::whenLeft(find, [this] {
        findCode();
        return true;
    });
    p.widget(u"oddat"_s)->setFocus();
}

QList<QVariantMap> Pretraz::makeRows()
{
    const ui::BoxPanel &p = parameters();
    TrazenoFilter f;
    f.od = p.value(u"oddat"_s).toDate();
    f.do_ = p.value(u"dodat"_s).toDate();
    f.status = p.value(u"status"_s).toInt();
    f.redovna = p.value(u"redovna"_s).toInt();
    f.bezGr = p.value(u"necugr"_s).toBool();
    f.proizvod = choiceCode(proizvod_);
    return pretraz(s_.db(), f);
}

void Pretraz::findCode()
{
    const QString typed = parameters().findChild<QLineEdit *>(u"trazi"_s)->text().trimmed();
    // Sorting comes first and the rows are read after it, because the index found below is used as
    // a row of the grid. It also makes the first match the lowest code: with 0500, 1201 and 1210
    // shown, "12" goes to 1201. An empty text begins any code and so goes to the first row.
    sortBy(u"sifrob"_s);
    const QList<QVariantMap> &r = rows();
    for (int i = 0; i < r.size(); ++i)
        if (r[i].value(u"sifrob"_s).toString().startsWith(typed)) {
            // The current column is kept. With no current cell the column is -1, which max turns
            // into 0. When no code matches, the current cell stays where it was.
            grid()->setCurrentIndex(grid()->model()->index(i, std::max(0, grid()->currentIndex().column())));
            break;
        }
    grid()->setFocus();
}

}  // namespace lagerko
