/*
 * Shows the comparison of stock and sales by goods group and keeps the sister databases open
 * between builds. The first makeRows() opens them into sestre_, later builds use them again, and
 * closeEvent() lets them go, so a build after closing opens them anew. nadji() searches the rows
 * already built without querying again, and excel() only reports the file the shared export has
 * written.
 */
#include "lagerko/forms/stock/upolag.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/lookups.h"

#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

// The stock cell of each database and the flag telling whether it has the article.
const QHash<QString, QString> kFlagOf = {{u"kolscg"_s, u"scg"_s}, {u"kolbih"_s, u"bih"_s}, {u"kolcro"_s, u"cro"_s}};

// The export takes its fields from the scratch table's schema, so a field added to that table is
// exported too, while the columns shown are listed here by hand.
ui::ReportDescription comparisonDescription(const data::Table &fields)
{
    return {
        .name = u"upolag"_s,
        .title = u"Uporedna lager lista"_s,
        .columns = {{u"sifra"_s, u"Sifra"_s},
                    {u"naziv"_s, u"Naziv"_s},
                    {u"jm"_s, u"Jm"_s},
                    {u"kolscg"_s, u"Kolicina SCG"_s},
                    {u"proscg"_s, u"Prodato SCG"_s},
                    {u"kolbih"_s, u"Kolicina BIH"_s},
                    {u"probih"_s, u"Prodato BIH"_s},
                    {u"kolcro"_s, u"Kolicina CRO"_s},
                    {u"procro"_s, u"Prodato CRO"_s}},
        .layout = u"upolag"_s,
        .exported = {u"Export u excel"_s, u"uporedna"_s, ProgramReport::fieldNames(fields)},
        .cellColour =
            [](const QVariantMap &row, const QString &field) {
                // Only the three stock columns are in the map; any other gets an invalid colour,
                // which sets none. For kolbih the row's bih is read: 0 gives light red, anything
                // else white, while probih is left alone.
                const auto flag = kFlagOf.constFind(field);
                if (flag == kFlagOf.cend())
                    return QColor();
                return row.value(*flag).toInt() == 0 ? QColor(254, 205, 205) : QColor(Qt::white);
            },
    };
}

}  // namespace

// The base is built before fields_, so its description needs a schema lookup of its own and cannot
// use the member. The export button is found by its caption, which must stay the same as in the
// description.
Upolag::Upolag(Session &s, QWidget *parent)
    : ProgramReport(s, comparisonDescription(s.scratch->schema().at(u"upolag"_s)), u"upolag"_s, parent),
      fields_(s.scratch->schema().at(u"upolag"_s))
{
    ui::BoxPanel &p = parameters();
    grupa_ = choiceBox(s, p, Choice::Group, u"Robna grupa:"_s);
    p.newColumn();
    p.text(u"trazi"_s, u"Sifra artikla:"_s, 13);
    connect(addButton(u"Nadji"_s), &QPushButton::clicked, this, &Upolag::nadji);
    // the shell's export writes the file; the notice follows it
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == u"Export u excel"_s)
            connect(b, &QPushButton::clicked, this, &Upolag::excel);
    grupa_->setFocus();
}

Upolag::~Upolag() = default;

QList<QVariantMap> Upolag::makeRows()
{
    // A failed opening shows its message and gives an empty list; sestre_ stays empty, so the next
    // build tries again.
    if (!sestre_) {
        try {
            sestre_ = Sestre::open(s_.settings);
        } catch (const core::AppError &e) {
            poruka(s_, e.message());
            return {};
        }
    }
    return upolag(s_.db(), *sestre_, choiceCode(grupa_));
}

// Goes to the first row whose code begins with the typed text: among 1101, 1203 and 1210, "12"
// stops at 1203. Empty text matches the first row, and without a match the current row stays. The
// grid must show the rows in the order of rows(), as the position is used for both.
void Upolag::nadji()
{
    const QString code = parameters().findChild<QLineEdit *>(u"trazi"_s)->text().trimmed();
    const QList<QVariantMap> &r = rows();
    for (int i = 0; i < r.size(); ++i)
        if (r[i].value(u"sifra"_s).toString().startsWith(code)) {
            grid()->setCurrentIndex(grid()->model()->index(i, 0));
            break;
        }
    grid()->setFocus();
}

void Upolag::excel()
{
    // No path means that no file was written, so there is nothing to tell.
    if (exported().isEmpty())
        return;
    QMessageBox box(QMessageBox::NoIcon, u"Napomena!"_s, u"Snimljeno je u file "_s + QDir::toNativeSeparators(exported()),
                    QMessageBox::Ok, this);
    // Closes the notice after five seconds unless the user does so first. The box is also the
    // timer's context, so once it is destroyed the call is dropped.
    QTimer::singleShot(5000, &box, &QMessageBox::accept);
    box.exec();
}

void Upolag::closeEvent(QCloseEvent *e)
{
    sestre_.reset();  // only the sister databases close
    ProgramReport::closeEvent(e);
}

}  // namespace lagerko
