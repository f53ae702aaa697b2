/*
 * Runs the workers' register over the service container. A description defines the list and the
 * boxes, row changes put the worker's code into the session publics, and write() passes an entry
 * to storeWorker() and translates its outcome for the base form. The password box has a state of
 * its own: rnd() makes it readable for a generated number, and typing, a new row or a change of
 * mode masks it again.
 */
#include "zuzaro/forms/core/radnici.h"

#include "common/appcore/passwords.h"
#include "common/ui/busywindow.h"
#include "zuzaro/proc/core/workers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using Kind = ui::RegisterField::Kind;

ui::RegisterDescription radniciDescription()
{
    // In a Qt input mask 0 permits a digit without requiring it, so numbers shorter than the mask
    // are accepted.
    const QString phone = u"000/000-000000000000"_s;
    const auto column = [](const QString &field, const QString &header) {
        return ui::RegisterColumn{.field = field, .header = header, .enterTakesOver = true};
    };
    return {
        .name = u"radnici"_s,
        .title = u"Radnici"_s,
        .table = u"radnici"_s,
        .code = {.field = u"sifra"_s, .caption = u"Sifra:"_s, .tag = u"sifra"_s},
        .columns = {column(u"sifra"_s, u"Sifra"_s), column(u"korisnik"_s, u"Korisnik"_s), column(u"ime"_s, u"Ime"_s),
                    column(u"prezime"_s, u"Prezime"_s)},
        .fields = {
            {.name = u"ime"_s, .caption = u"Ime:"_s},
            {.name = u"prezime"_s, .caption = u"Prezime:"_s},
            {.name = u"korisnik"_s, .caption = u"Korisnik:"_s},
            {.name = u"lozinka"_s, .caption = u"Lozinka:"_s, .kind = Kind::Secret, .width = 20,
             .encode = [](const QString &typed) {
                 // The typed text is normalised before hashing. If nothing is left, the result
                 // stays empty instead of becoming the hash of an empty text.
                 const QString text = workerLoginText(typed);
                 return text.isEmpty() ? QString() : app::hashPassword(text);
             }},
            {.name = u"adresa"_s, .caption = u"Adresa:"_s},
            {.name = u"mesto"_s, .caption = u"Mesto:"_s},
            {.name = u"ptt"_s, .caption = u"PTT broj:"_s, .inputMask = u"00000"_s},
            {.name = u"telefon"_s, .caption = u"Telefon:"_s, .inputMask = phone},
            {.name = u"mobilni"_s, .caption = u"Mobilni:"_s, .inputMask = phone, .newColumn = true},
            {.name = u"prio"_s, .caption = u"Nivo ovlascenja:"_s, .kind = Kind::Number},
            {.name = u"procenat"_s, .caption = u"%"_s, .kind = Kind::Number},
            {.name = u"racun"_s, .caption = u"Na racun:"_s, .kind = Kind::Number},
        },
    };
}

}  // namespace

Radnici::Radnici(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.service(), radniciDescription(), parent, opened)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    rnd_ = new QPushButton(u"RND"_s, this);
    // In a QDialog, Enter could otherwise press this button and replace the password.
    rnd_->setAutoDefault(false);
    // Visibility is decided once, here; rnd() checks the right to edit again when it runs.
    rnd_->setVisible(editingAllowed());
    connect(rnd_, &QPushButton::clicked, this, &Radnici::rnd);
    placeBesideBoxes(rnd_);
    // textEdited comes from the user's typing and not from setText(), so the number that rnd()
    // puts in stays readable until the user changes it.
    if (auto *password = findChild<QLineEdit *>(u"lozinka"_s))
        connect(password, &QLineEdit::textEdited, password, [password] { password->setEchoMode(QLineEdit::Password); });
}

// Masking here keeps a number drawn for one worker from staying readable, or the box from staying
// in readable mode, when another row is shown.
void Radnici::rowShown(const data::RegisterRecord &row)
{
    s_.m.radnik = row.text(u"sifra"_s);
    if (auto *password = findChild<QLineEdit *>(u"lozinka"_s))
        password->setEchoMode(QLineEdit::Password);
}

// Browsing sets m.radnik alone; m.korisnik changes when a row is actually taken over.
void Radnici::takenOver(const data::RegisterRecord &row)
{
    s_.m.radnik = row.text(u"sifra"_s);
    s_.m.korisnik = row.text(u"korisnik"_s);
}

void Radnici::modeEntered(Mode)
{
    if (auto *password = findChild<QLineEdit *>(u"lozinka"_s))
        password->setEchoMode(QLineEdit::Password);
}

// An empty code from proposedWorkerCode() means there is no proposal and becomes nullopt.
std::optional<QString> Radnici::proposedCode()
{
    const QString code = proposedWorkerCode(s_.service());
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

ui::RegisterForm::Written Radnici::write(const Entry &entry)
{
    // The values as loaded go along with the new ones, and the outcome may come back as Changed or
    // Gone.
    const WorkerWritten w = storeWorker(s_.service(), s_.ui(), entry.id, entry.values, entry.loaded);
    using Outcome = Written::Outcome;
    Written written;
    written.id = w.id;
    switch (w.outcome) {
    case WorkerWritten::Outcome::Written: written.outcome = Outcome::Written; break;
    case WorkerWritten::Outcome::NoFreeCode: written.outcome = Outcome::NoFreeCode; break;
    case WorkerWritten::Outcome::Changed: written.outcome = Outcome::Changed; break;
    case WorkerWritten::Outcome::Gone: written.outcome = Outcome::Gone; break;
    // The user is told here, so written.outcome keeps its default. The refusal names the box to
    // return to; if no line edit has that name, the focus stays where it is.
    case WorkerWritten::Outcome::Refused:
        message(u"Obratite paznju"_s, w.refusal.message);
        if (auto *box = findChild<QLineEdit *>(w.refusal.field))
            box->setFocus();
        break;
    case WorkerWritten::Outcome::NotWritten: break;
    }
    return written;
}

void Radnici::rnd()
{
    auto *password = findChild<QLineEdit *>(u"lozinka"_s);
    // The box is looked up by its name in the description, and without it or the right to edit no
    // number is drawn.
    if (!password || !editingAllowed())
        return;
    // every stored password is checked against each number drawn
    QString number;
    ui::busyWhile([&] { number = rndPassword(s_.service()); });
    activateWindow();  // back from the busy window
    password->setEchoMode(QLineEdit::Normal);  // shown once, to the user who hands it on
    password->setText(number);
    password->setFocus();
    password->selectAll();
}

}  // namespace zuzaro
