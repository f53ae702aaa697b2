/*
 * Two dialogs that start a long levelling run and wait for it on the calling thread. When its
 * warehouse box is left, each puts the code, padded to five characters, in the session. Their run
 * methods switch off the start button, set the wait cursor and hand the procedure a function that
 * shows the code at hand. That function repaints its widget at once, as the run does not return to
 * the dialog in between. The procedure answers with a bool: on true the dialog closes, on false it
 * stays open for another try.
 */
#include "lagerko/forms/stock/nivelisi1.h"

#include "common/ui/boxevents.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formgeometry.h"
#include "lagerko/proc/documents/codelookups.h"
#include "lagerko/proc/stock/autolevelling.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

// The width limits the characters typed: 5 for a warehouse code, 13 for an article code.
ui::CodeBox *codeBox(const QString &name, const QString &pickList, int width, QWidget *parent)
{
    auto *box = new ui::CodeBox(pickList, parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    return box;
}

// The box starts at today and may not be emptied, so a period has both its ends from the start.
ui::DateBox *dateBox(const QString &name, QWidget *parent)
{
    auto *box = new ui::DateBox(parent);
    box->setObjectName(name);
    box->setDate(QDate::currentDate());
    box->setEmptyAllowed(false);
    return box;
}

// What a run shows of its progress, a few times a second: painting each of
// tens of thousands of codes would cost more than the run.
Progress shownIn(std::function<void(const QString &)> show)
{
    // The clock is held by a shared pointer, so copies of the returned function count the same
    // interval.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock, show = std::move(show)](const QString &code) {
        // The clock starts with the function, so a run shorter than 100 ms shows no code. Codes
        // that come at 40, 110, 150 and 215 ms show the second and the fourth, as the count
        // restarts at 110 and 215 is 105 ms later.
        if (clock->elapsed() < 100)
            return;
        clock->restart();
        show(code);
    };
}

// A run with the wait cursor.
template <class Run>
bool waiting(Run run)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so each one set needs one restore. The guard does it after the
    // result is known and also when the run throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return run();
}

}  // namespace

Nivelisi1::Nivelisi1(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"nivelisi1"_s);
    setWindowTitle(u"Nivelacija"_s);
    od_ = dateBox(u"oddat"_s, this);
    do_ = dateBox(u"dodat"_s, this);
    magacin_ = codeBox(u"magacin"_s, u"magacin"_s, 5, this);
    ui::whenLeft(magacin_, [this] { return warehouseLeft(); });
    // A code picked from the list passes the same look-up as one typed, but here the answer is
    // dropped.
    connect(magacin_, &ui::CodeBox::picked, this, [this] { warehouseLeft(); });
    progress_ = new QLabel(this);
    progress_->setObjectName(u"progres"_s);
    nivelisi_ = new QPushButton(u"Nivelisi"_s, this);
    // Push buttons in a QDialog are auto-default, so Enter in a box could press one. Switching
    // that off leaves Enter to the handling installed below.
    nivelisi_->setAutoDefault(false);
    connect(nivelisi_, &QPushButton::clicked, this, &Nivelisi1::run);
    auto *odustani = new QPushButton(u"Odustani"_s, this);
    odustani->setAutoDefault(false);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(u"Od datuma:"_s, od_);
    fields->addRow(u"Do datuma:"_s, do_);
    fields->addRow(u"Magacin:"_s, magacin_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nivelisi_);
    buttons->addWidget(odustani);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    ui::fitTitle(this);
    od_->setFocus();
}

bool Nivelisi1::warehouseLeft()
{
    // An empty box is accepted and leaves the session's warehouse as it was. A code that fails the
    // look-up answers false before the session is touched; a good one is stored padded, "01" as
    // "01" and three spaces.
    const QString code = magacin_->text().trimmed();
    if (code.isEmpty())
        return true;
    if (!lookWarehouse(s_, code))
        return false;
    s_.m.magacin = code.leftJustified(5, u' ');
    return true;
}

void Nivelisi1::run()
{
    // The dates are checked before the button is switched off, so a refused date leaves the dialog
    // ready as it was.
    if (!ui::checkBoxes({od_, do_}))
        return;
    nivelisi_->setEnabled(false);
    // The guard switches the button on again on every way out, a failed run included.
    const auto enable = qScopeGuard([this] { nivelisi_->setEnabled(true); });
    const bool done = waiting([this] {
        return nivelisi(s_, magacin_->text(), od_->date(), do_->date(), shownIn([this](const QString &code) {
                            progress_->setText(code);
                            progress_->repaint();
                        }));
    });
    if (done) {
        accept();
    } else {
        // After a failed run the code is selected, so typing replaces it.
        magacin_->setFocus();
        magacin_->selectAll();
    }
}

Anivel::Anivel(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"anivel"_s);
    setWindowTitle(u"Automatska nivelacija"_s);
    auto *label = new QLabel(u"Da biste ovo pustili potrebno je da svi izadju iz programa!"_s, this);
    magacin_ = codeBox(u"magacin"_s, u"magacin"_s, 5, this);
    magacin_->setText(u"01"_s);
    // Unlike in Nivelisi1 the code is stored without a look-up, and an empty box stores five
    // spaces.
    ui::whenLeft(magacin_, [this] {
        s_.m.magacin = magacin_->text().trimmed().leftJustified(5, u' ');
        return true;
    });
    sifrob_ = codeBox(u"sifrob"_s, u"roba"_s, 13, this);
    auto *nazrob = new QLineEdit(this);
    nazrob->setObjectName(u"nazrob"_s);
    nazrob->setReadOnly(true);
    // The name is only shown: without a focus policy neither Tab nor a click stops at it. The
    // handler below may keep its pointer, since the box is a child of the dialog.
    nazrob->setFocusPolicy(Qt::NoFocus);
    ui::whenLeft(sifrob_, [this, nazrob] {
        const QString code = sifrob_->text().trimmed();
        if (code.isEmpty())
            return true;
        const std::optional<ArticleShown> a = lookArticle(s_, code);
        if (a)
            nazrob->setText(a->naziv);
        return a.has_value();
    });
    napravi_ = new QPushButton(u"Napravi"_s, this);
    napravi_->setAutoDefault(false);
    connect(napravi_, &QPushButton::clicked, this, &Anivel::run);

    auto *fields = new QFormLayout;
    fields->addRow(u"Magacin:"_s, magacin_);
    fields->addRow(u"Sifra robe:"_s, sifrob_);
    fields->addRow(QString(), nazrob);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(fields);
    layout->addWidget(napravi_);
    ui::installEnterKeys(this);
    ui::fitTitle(this);
    magacin_->setFocus();
}

// The run takes only the warehouse. The article box does not narrow it: its text is overwritten
// with the code at hand.
void Anivel::run()
{
    napravi_->setEnabled(false);
    const auto enable = qScopeGuard([this] { napravi_->setEnabled(true); });
    const bool done = waiting([this] {
        return anivel(s_, magacin_->text(), shownIn([this](const QString &code) {
                          sifrob_->setText(code);
                          sifrob_->repaint();
                      }));
    });
    if (!done)
        return;
    auto *box = new QMessageBox(QMessageBox::NoIcon, QString(), regenerationDoneText(), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The notice closes itself after a second. The box is also the timer's context, so if the user
    // closes it sooner and it is deleted, the timer no longer fires. After exec the pointer must
    // not be used, because the box deletes itself on closing.
    QTimer::singleShot(1000, box, &QMessageBox::accept);
    box->exec();
    accept();
}

}  // namespace lagerko
