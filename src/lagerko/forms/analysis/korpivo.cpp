/*
 * Holds two windows: a sales report for one manufacturer over a period, and a single button that
 * runs the order script. Korpivo hands ProgramReport a description of its columns, totals and
 * export, and overrides the steps that make the rows, add them up and write them out. Porudzbenica
 * is a plain window without rows or parameters.
 */
#include "lagerko/forms/analysis/korpivo.h"

#include "common/core/apperror.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/analysis/korpivo.h"
#include "lagerko/proc/analysis/porudzbenica.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

Korpivo::Korpivo(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"korpivo"_s,
                     .title = u"Specifikacija prodate robe za period po proizvodjacu"_s,
                     .columns = {{u"naziv"_s, u"Naziv"_s}, {u"adresa"_s, u"Adresa"_s}, {u"mesto"_s, u"Mesto"_s},
                                 {u"nazrob"_s, u"Naziv artikla"_s}, {u"kolicina"_s, u"Kolicina"_s},
                                 {u"pvrednost"_s, u"Iznos"_s}},
                     .totals = {{u"kolicina"_s, u"Ukupno:"_s, 15, 3}, {u"pvrednost"_s, {}}},
                     .printCaption = {},
                     .clicks = ui::HeaderClicks::Tagged,  // no column has a tag: the rows stay by customer and article
                     .exported = {u"Export u excel"_s, u"izvestajso"_s, korpivoExportFields()}},
                    u"kasa"_s, parent)
{
    ui::BoxPanel &p = parameters();
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    // Both dates start at today, so an untouched period covers a single day.
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    // The export starts from the folder named by the pivara setting, not from one typed in this
    // window.
    setExportFolder(s.settings.folder(s.settings.pivaraFolder));
    proizvod_->setFocus();
}

QList<QVariantMap> Korpivo::makeRows()
{
    // The period is also left in the session's shared variables, while the query below takes it
    // straight from the boxes.
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    // the manufacturer last looked up or picked
    return korpivo(s_.db(), s_.m.proizvod, od_->date(), do_->date());
}

QHash<QString, Decimal> Korpivo::totals(const QList<QVariantMap> &rows) const
{
    // The sums are kept as Decimal, so amounts add up without binary rounding. With no rows both
    // totals are still returned, as zero.
    Decimal kolicina, vrednost;
    for (const QVariantMap &r : rows) {
        kolicina += Decimal::fromVariant(r.value(u"kolicina"_s));
        vrednost += Decimal::fromVariant(r.value(u"pvrednost"_s));
    }
    // The keys must match the column names given under .totals in the constructor.
    return {{u"kolicina"_s, kolicina}, {u"pvrednost"_s, vrednost}};
}

void Korpivo::exportRows(const ui::ReportExport &e, const data::Table &fields, const QList<QVariantMap> &rows)
{
    try {
        // The base class does the writing; an AppError ends here as a message, and the report
        // window stays open with its rows.
        ProgramReport::exportRows(e, fields, rows);
    } catch (const core::AppError &error) {
        s_.ui().message(u"Poruka!!!!"_s, error.message());
    }
}

Porudzbenica::Porudzbenica(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(u"porudzbenica"_s);
    setWindowTitle(u"Porudzbenice Korlanska pivara"_s);
    auto *run = new QPushButton(u"Command1"_s, this);
    connect(run, &QPushButton::clicked, this, [this] {
        // The result is a problem text, and an empty one means there is nothing to tell.
        if (const QString problem = runOrderScript(s_.settings); !problem.isEmpty())
            s_.ui().message(u"Poruka!!!!"_s, problem);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(run);
    ui::formKey(this, Qt::Key_Escape, u"Izlaz"_s, [this] { close(); });
}

}  // namespace lagerko
