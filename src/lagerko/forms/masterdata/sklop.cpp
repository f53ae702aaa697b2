/*
 * Keeps the parts list of one assembly in memory and hands it to upisiSklop in a single call.
 * Choosing the assembly fills delovi_ through ucitajSklop; after that the grid only mirrors the
 * list, and showList rebuilds it after each change. line_ steers the form: unos and ispravka open
 * a line, leaving the quantity box closes it through quantityLeft, and setLine locks the boxes and
 * buttons to match. The session's m.sifrob follows the part being worked on.
 */
#include "lagerko/forms/masterdata/sklop.h"

#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/numberbox.h"
#include "common/ui/grid.h"
#include "common/ui/valueformat.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/masterdata/articlebox.h"
#include "lagerko/proc/lookups.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {
namespace {

// A new line keeps at most this many characters of the article name: quantityLeft cuts a name of
// 34 to its first 30.
constexpr int kNameLength = 30;

// Makes a box that only shows a value: typing is off, and NoFocus keeps Tab and clicks from
// stopping in it. The parent owns it.
QLineEdit *display(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

Sklop::Sklop(Session &s, QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), s_(s)
{
    setObjectName(QStringLiteral("sklop"));
    setWindowTitle(QStringLiteral("Sklopovi"));
    // This form writes m.sifrob padded to 13 places, so "no article" is 13 blanks and not an empty
    // string.
    s_.m.sifrob = Publics::blanks(13);
    s_.m.nazrob.clear();

    assembly_ = articleBox(s_, QStringLiteral("sklop"), this);
    assemblyName_ = display(QStringLiteral("nazivsklopa"), this);
    assemblyUnit_ = display(QStringLiteral("jmsklopa"), this);
    connect(assembly_, &ui::CodeBox::named, this, &Sklop::assemblyChosen);

    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Sifra dela"), QStringLiteral("Naziv"), QStringLiteral("Kolicina")});
    list_ = ui::makeGrid(model_, this, QStringLiteral("delovi"));
    // The name column takes the spare width, so the last column must not stretch as well.
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    element_ = articleBox(s_, QStringLiteral("element"), this);
    elementName_ = display(QStringLiteral("nazivdela"), this);
    connect(element_, &ui::CodeBox::named, this, [this](const QString &code, const QString &name) {
        elementName_->setText(name);
        if (!code.isEmpty()) {
            // A code of 3 characters gets 10 blanks behind it. An empty code leaves the session's
            // article as it was.
            s_.m.sifrob = code.leftJustified(13, u' ');
            s_.m.nazrob = name;
        }
    });
    kolicina_ = new ui::NumberBox(8, 2, this);  // 999,999.99
    kolicina_->setObjectName(QStringLiteral("kolicina"));
    connect(kolicina_, &ui::CheckedBox::refused, this,
            [this](const QString &why) { s_.ui().message(QStringLiteral("Obavestenje"), why); });
    kolicina_->installEventFilter(this);

    const auto button = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        return b;
    };
    unos_ = button(QStringLiteral("Unos"));
    ispravka_ = button(QStringLiteral("Ispravka"));
    brisanje_ = button(QStringLiteral("Brisanje"));
    upisi_ = button(QStringLiteral("Upisi u bazu"));
    QPushButton *odustani = button(QStringLiteral("Odustani"));
    connect(unos_, &QPushButton::clicked, this, &Sklop::unos);
    connect(ispravka_, &QPushButton::clicked, this, &Sklop::ispravka);
    connect(brisanje_, &QPushButton::clicked, this, &Sklop::brisanje);
    connect(upisi_, &QPushButton::clicked, this, &Sklop::upisi);
    connect(odustani, &QPushButton::clicked, this, &QWidget::close);
    ui::formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { close(); });

    auto *artikal = new QHBoxLayout;
    artikal->addWidget(new QLabel(QStringLiteral("Artikal"), this));
    artikal->addWidget(assembly_);
    artikal->addWidget(assemblyName_, 1);
    artikal->addWidget(assemblyUnit_);
    auto *part = new QFormLayout;
    auto *code = new QHBoxLayout;
    code->addWidget(element_);
    code->addWidget(elementName_, 1);
    part->addRow(QStringLiteral("Sifra robe:"), code);
    part->addRow(QStringLiteral("Kolicina:"), kolicina_);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {unos_, ispravka_, brisanje_, upisi_, odustani})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(artikal);
    layout->addWidget(list_, 1);
    layout->addLayout(part);
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    // Has to follow the creation of the boxes and buttons it sets. sklop_ is still empty here, so
    // the four line and save buttons start disabled.
    setLine(Line::None);
    resize(640, 420);
    assembly_->setFocus();
}

// The code can be typed only for a new line, the quantity for a new or a changed one. The four
// buttons need a chosen assembly and no open line, so the user cannot delete a row or write the
// list while changing_ points into it.
void Sklop::setLine(Line l)
{
    line_ = l;
    const bool chosen = !sklop_.isEmpty();
    element_->setReadOnly(l != Line::New);
    kolicina_->setReadOnly(l == Line::None);
    for (QPushButton *b : {unos_, ispravka_, brisanje_, upisi_})
        b->setEnabled(chosen && l == Line::None);
}

// Ignores an empty code, a second choice and a code that orob does not find. sklop_ is set before
// setLine, which enables the buttons by it, and setLine runs before the focus moves, as a disabled
// button cannot take it.
void Sklop::assemblyChosen(const QString &code)
{
    if (code.isEmpty() || !sklop_.isEmpty() || !orob(s_, code))
        return;
    // one assembly per opening: its list is loaded once
    sklop_ = code;
    // Name and unit are read from the session's article, so nothing may change it between the
    // lookup and these lines.
    assemblyName_->setText(s_.m.nazrob);
    assemblyUnit_->setText(s_.m.jm);
    assembly_->setReadOnly(true);
    delovi_ = ucitajSklop(s_.db(), sklop_);
    showList(0);
    setLine(Line::None);
    unos_->setFocus();
}

// Rows are appended in the order of delovi_, because ispravka and brisanje use the grid's row
// number as the index into that list. A current outside the list, such as -1 when it is empty,
// selects nothing.
void Sklop::showList(int current)
{
    const ui::ValueFormat quantity{ui::ValueFormat::Kind::Number, 9, 3};  // 999,999.999
    model_->setRowCount(0);
    for (const DeoSklopa &d : std::as_const(delovi_)) {
        auto *q = new QStandardItem(quantity.text(d.kolicina.toString(3)));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow({new QStandardItem(d.element), new QStandardItem(d.naziv), q});
    }
    if (current >= 0 && current < model_->rowCount())
        list_->setCurrentIndex(model_->index(current, 0));
}

void Sklop::unos()
{
    element_->clear();
    elementName_->clear();
    kolicina_->setValue(0);
    s_.m.sifrob = Publics::blanks(13);
    // Unlocks the code box, so it comes before the focus is moved there.
    setLine(Line::New);
    element_->setFocus();
}

void Sklop::ispravka()
{
    const int row = list_->currentIndex().row();
    if (row < 0 || row >= delovi_.size())
        return;
    // Remembers the line by index, so quantityLeft changes this one even if the user selects
    // another row meanwhile.
    changing_ = row;
    element_->setText(delovi_[row].element);
    elementName_->setText(delovi_[row].naziv);
    kolicina_->setValue(delovi_[row].kolicina);
    s_.m.sifrob = delovi_[row].element.leftJustified(13, u' ');
    setLine(Line::Change);
    kolicina_->setFocus();
    kolicina_->selectAll();
}

bool Sklop::eventFilter(QObject *watched, QEvent *e)
{
    // the user leaves the box; a refused component box taking the focus
    // back, or a message coming to the front, does not
    if (watched == kolicina_ && e->type() == QEvent::FocusOut && line_ != Line::None && isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        // An unacceptable quantity keeps the line open. Closing the form does not commit one
        // either, as the box is then no longer visible or loses the focus for another reason.
        if ((why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason)
            && kolicina_->acceptable())
            quantityLeft();
    }
    // Passes the event on, so that the box still does its own work on losing the focus.
    return QWidget::eventFilter(watched, e);
}

void Sklop::quantityLeft()
{
    // one line per press of "Unos" or "Ispravka"
    const Line l = line_;
    // A new line without an acceptable code adds nothing; the line is closed all the same and the
    // old selection stays.
    int current = list_->currentIndex().row();
    if (l == Line::New && !element_->text().trimmed().isEmpty() && element_->acceptable()) {
        delovi_.append({element_->text().trimmed(), elementName_->text().left(kNameLength), kolicina_->value().rounded(3)});
        current = int(delovi_.size()) - 1;
    } else if (l == Line::Change && changing_ >= 0 && changing_ < delovi_.size()) {
        delovi_[changing_].kolicina = kolicina_->value().rounded(3);
        current = changing_;
    }
    // Closing the line first stops later focus changes from committing it again, and enables unos_
    // so that it can take the focus.
    setLine(Line::None);
    showList(current);
    unos_->setFocus();
}

void Sklop::brisanje()
{
    const int row = list_->currentIndex().row();
    if (row < 0 || row >= delovi_.size() || !upitaj(s_, this))
        return;
    delovi_.removeAt(row);
    // Selects the row that moved up, or the new last one: deleting row 2 of 0 to 2 gives min(2, 1)
    // = 1, deleting the only row gives -1.
    showList(std::min(row, int(delovi_.size()) - 1));
}

// If the write fails the form stays open with the edited list intact.
void Sklop::upisi()
{
    if (upisiSklop(s_, sklop_, delovi_))
        close();
}

}  // namespace lagerko
