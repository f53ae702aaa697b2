/*
 * Shows a window with a period, a partner and a choice of invoice kind. The partner is shared with
 * the rest of the program through the session: its code and name fill the boxes at the start and
 * on each entry to the code box, and a code that passes the check is written back.
 */
#include "zuzaro/forms/workorders/specfak.h"

#include "common/trade/partners.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "zuzaro/proc/core/library.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaro {

using namespace Qt::StringLiterals;

Specfak::Specfak(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(u"specfak"_s);
    setWindowTitle(u"Specifikacija racuna"_s);
    auto *layout = new QVBoxLayout(this);
    auto *p = new ui::BoxPanel(nullptr, this);
    od_ = p->date(u"od"_s, u"Period od:"_s);
    do_ = p->date(u"do"_s, u"do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    komitent_ = p->code(u"komitent"_s, u"Komitent:"_s, u"komitenti"_s, 6);
    naziv_ = ui::shown(p->text(u"naziv"_s, u"Naziv:"_s, 30));
    vrsta_ = new ui::ChoiceBox({u"Virmanski racuni"_s, u"Gotovinski racuni"_s, u"Svi racuni"_s}, this);
    vrsta_->setObjectName(u"vrsta"_s);
    vrsta_->setValue(1);
    p->add({}, vrsta_);
    layout->addWidget(p);
    auto *napravi = new QPushButton(u"Napravi"_s, this);  // makes nothing
    layout->addWidget(napravi, 0, Qt::AlignLeft);

    komitent_->setText(s_.m.sifkupdob.trimmed());
    naziv_->setText(s_.m.nazkupdob.trimmed());
    // Entering the box drops whatever code stands there in favour of the session's partner, and
    // the name follows so that the two match.
    ui::whenEntered(komitent_, [this] {
        komitent_->setText(s_.m.sifkupdob.trimmed());
        naziv_->setText(s_.m.nazkupdob.trimmed());
    });
    ui::whenLeft(komitent_, [this] { return checkPartner(); });
    connect(komitent_, &ui::CodeBox::picked, this, [this] { checkPartner(); });
    ui::installEnterKeys(this);
    od_->setFocus();
}

// An empty code passes and blanks the name but leaves the session's partner, which therefore
// returns on the next entry. An unknown code gives a message and false, with the session and the
// shown name unchanged.
bool Specfak::checkPartner()
{
    const QString code = komitent_->text().trimmed();
    if (code.isEmpty()) {
        naziv_->setText(QString(30, u' '));
        return true;
    }
    const data::Found<trade::Partner> p = trade::findPartner(s_.trade(), code);
    if (!p) {
        poruka(s_, u"Zao mi je ali takav komitent ne postoji"_s);
        return false;
    }
    s_.m.sifkupdob = p->kupdob;
    s_.m.nazkupdob = p->naziv;
    naziv_->setText(p->naziv);
    return true;
}

}  // namespace zuzaro
