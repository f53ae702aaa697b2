/*
 * Shows the lists of issue reversals, write-offs and loans through one class, with the kind
 * choosing columns, texts, row colours and the entry window. listShape describes what is seen,
 * listDescription adds the table, the fetched fields and the function that opens an entry, and Vrk
 * routes deleting and printing by kind. Revers builds on it with the disputed mark, a check of a
 * loan number and a dialog that changes loan dates. After a change of dates or a check the list is
 * refilled.
 */
#include "lagerko/forms/corrections/vrk.h"

#include "common/core/texts.h"
#include "common/print/printing.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formgeometry.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/corrections/uivrk.h"
#include "lagerko/proc/corrections/issueprints.h"
#include "lagerko/proc/corrections/loans.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

QString listName(IssueKind kind)
{
    // The name serves three ends: the list's own name, the print layout in printDocument and the
    // stem of the specification's name. Changing one here changes them all.
    switch (kind) {
    case IssueKind::Vrk:
        return u"vrk"_s;
    case IssueKind::Kalo:
        return u"kalo"_s;
    case IssueKind::Revers:
        break;
    }
    return u"revers"_s;
}

ui::DocumentListDescription listShape(IssueKind kind)
{
    using A = ui::ListButton::Action;
    const auto buttons = [](const QString &find) {
        return QList<ui::ListButton>{{A::New, u"Nova"_s, true},      {A::Change, u"Izmena"_s, true},
                                     {A::Delete, u"Brisanje"_s, true}, {A::Print, u"Stampanje"_s, true},
                                     {A::Find, find, true}};
    };
    // a header an internal note took over, or (VRK, KALO) marked "D"
    const auto marked = [](const QVariantMap &row) { return row.value(u"oznaka"_s).toString().trimmed().toUpper() == u"D"; };
    // The settings shared by the three kinds are set here; the switch below fills in the rest and
    // overrides nothing but defaults.
    ui::DocumentListDescription d{.name = listName(kind), .order = u"datum"_s, .warehouseBox = false, .modalEntries = false};
    switch (kind) {
    case IssueKind::Vrk:
    case IssueKind::Kalo: {
        const bool vrk = kind == IssueKind::Vrk;
        d.title = vrk ? u"VRK - storno izlaz"_s : u"KALO - ISTEK ROKA - REPREZENTACIJA"_s;
        d.columns = {{u"brdok"_s, vrk ? u"VRK"_s : u"Brdok"_s, u"brdok"_s},
                     {u"datum"_s, u"Datum"_s},
                     {u"kupdob"_s, vrk ? u"Kupac"_s : u"Sifra kom."_s},
                     {u"nazkom"_s, u"Naziv"_s},
                     {u"pvred"_s, u"Vrednost"_s}};
        d.buttons = buttons(vrk ? u"Nadji fakturu"_s : u"Nadji kalo"_s);
        // An invalid QColor means the row has no colour of its own. The helper is captured by
        // copy, since the description outlives this function.
        d.rowColour = [marked](const QVariantMap &row) { return marked(row) ? QColor(98, 176, 255) : QColor(); };
        break;
    }
    case IssueKind::Revers:
        d.title = u"Reversi"_s;
        d.columns = {{u"brdok"_s, u"Revers"_s, u"brdok"_s}, {u"datum"_s, u"Datum"_s},
                     {u"kupdob"_s, u"Kupdob"_s},            {u"nazkom"_s, u"Naziv komitenta"_s},
                     {u"pvred"_s, u"Pro.vrednost"_s},       {u"valuta"_s, u"Valuta"_s}};
        d.buttons = buttons(u"Nadji revers"_s);
        d.afterOrder = ui::ListStand::Document;
        // rowMenu ignores which cell was clicked, so the right click is offered on the whole row.
        d.menuOnEveryCell = true;
        // disputed first, then taken over by an internal note
        d.rowColour = [marked](const QVariantMap &row) {
            if (row.value(u"sporno"_s).toString().trimmed().toUpper() == u"D")
                return QColor(248, 250, 171);
            return marked(row) ? QColor(255, 196, 196) : QColor();
        };
        break;
    }
    return d;
}

ProgramWideListDescription listDescription(IssueKind kind)
{
    // oznaka, and sporno for loans, have no column but must be fetched, because rowColour reads
    // them from the row. Without them the test for "D" would fail silently and rows would lose
    // their colour.
    QStringList fields{u"brdok"_s, u"magacin"_s, u"datum"_s, u"kupdob"_s, u"nazkom"_s, u"pvred"_s, u"oznaka"_s};
    if (kind == IssueKind::Revers)
        fields << u"valuta"_s << u"sporno"_s;
    return {
        .list = listShape(kind),
        .headers = issueTables(kind).headers,
        .fields = fields,
        .entry = [kind](Session &s, const ui::DocumentContext &c, QWidget *parent) -> ui::DocumentEntry * {
            switch (kind) {
            case IssueKind::Vrk:
                return new Uivrk(s, c, parent);
            case IssueKind::Kalo:
                return new Uikalo(s, c, parent);
            case IssueKind::Revers:
                break;
            }
            return new Uirev(s, c, parent);
        },
    };
}

QString specName(IssueKind kind)
{
    // Loans shorten "revers" to "rev", giving "specrev". For the others left(4) keeps the whole
    // name: "specvrk" and "speckalo".
    return u"spec"_s + listName(kind).left(kind == IssueKind::Revers ? 3 : 4);
}

}  // namespace

Vrk::Vrk(Session &s, IssueKind kind, QWidget *parent) : ProgramWideList(s, listDescription(kind), parent), kind_(kind)
{
    addButton(u"Vrh liste"_s, true, [this] { standAt(ui::ListStand::First); });
    addButton(u"Kraj liste"_s, true, [this] { standAt(ui::ListStand::Last); });
    // Loans are left out because Revers adds its own buttons first and then calls addSpecification
    // itself, which puts "Specifikacija" last.
    if (kind != IssueKind::Revers)
        addSpecification();
}

void Vrk::addSpecification()
{
    const QString spec = specName(kind_);
    addButton(u"Specifikacija"_s, true, [this, spec] { programForms().open(spec, s_, nullptr); });
}

void Vrk::removeDocument(const QString &brdok)
{
    deleteIssueCorrection(s_, kind_, brdok);
}

void Vrk::printDocument(const QVariantMap &row)
{
    const PrintData p = issueCorrectionPrint(s_.db(), kind_, number(row));
    // Uses the list's name as the layout, so each kind prints on a layout of its own.
    print::preview(listName(kind_), p.rows, p.over(s_.m), this);
}

Revers::Revers(Session &s, QWidget *parent) : Vrk(s, IssueKind::Revers, parent)
{
    addButton(u"Promena datuma"_s, true, [this] {
        Prodatrev dialog(s_, this);
        // Refilled from the top, as the moved loans may now stand elsewhere in the date order; a
        // cancelled dialog leaves the list as it is.
        if (dialog.exec() == QDialog::Accepted)
            refill(ui::ListStand::First);
    });
    addButton(u"Proveri"_s, true, [this] { check(); });
    addSpecification();
}

void Revers::rowMenu(const QString &, const QVariantMap &row, const QPoint &)
{
    toggleDisputed(s_, number(row));  // the list is drawn again after
}

void Revers::check()
{
    // The number is blanked first, so that one left in s_.m by earlier work is not mistaken for an
    // answer. nadji leaves its result in the same field, and blanks after it mean there is nothing
    // to check.
    s_.m.brdok = Publics::blanks(9);
    nadji(s_, this);
    const QString typed = s_.m.brdok.trimmed();
    if (typed.isEmpty())
        return;
    // Header and lines are reported separately, so a number may bring two messages, one or none.
    // The list is then refilled at that number whatever was found.
    const LoanCheck found = checkLoan(s_.db(), typed);
    if (found.header)
        s_.ui().message(u"Poruka"_s, u"Ima zaglavlje"_s);
    if (found.lines)
        s_.ui().message(u"Poruka"_s, u"Ima stavke"_s);
    refill(ui::ListStand::Document, typed);
}

Prodatrev::Prodatrev(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"prodatrev"_s);
    setWindowTitle(u"Promena datuma na reversu"_s);
    stari_ = new ui::DateBox(this);
    stari_->setObjectName(u"stari"_s);
    novi_ = new ui::DateBox(this);
    novi_->setObjectName(u"novi"_s);
    for (ui::DateBox *box : {stari_, novi_}) {
        box->setDate(QDate::currentDate());
        connect(box, &ui::DateBox::refused, this, [this](const QString &why) { s_.ui().message(u"Obavestenje"_s, why); });
    }
    auto *prihvati = new QPushButton(u"Prihvati"_s, this);
    auto *odustani = new QPushButton(u"Odustani"_s, this);
    // Qt makes push buttons in a dialog react to Enter by default; that is turned off because
    // installEnterKeys below handles Enter.
    for (QPushButton *b : {prihvati, odustani})
        b->setAutoDefault(false);
    connect(prihvati, &QPushButton::clicked, this, &Prodatrev::accept);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
    auto *fields = new QFormLayout;
    fields->addRow(u"Stari datum:"_s, stari_);
    fields->addRow(u"Novi datum:"_s, novi_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(prihvati);
    buttons->addWidget(odustani);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    ui::fitTitle(this);
    stari_->setFocus();
}

void Prodatrev::accept()
{
    // The dialog closes when the change succeeds and otherwise stays open with both dates still in
    // place. The base method is named in full, since a plain accept() would call this one again.
    if (changeLoanDate(s_, stari_->date(), novi_->date()))
        QDialog::accept();
}

}  // namespace lagerko
