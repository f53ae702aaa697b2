#include "common/app/lozinka.h"

#include "common/ui/enterkeys.h"
#include "common/ui/passwordbox.h"
#include "common/ui/uppercaseedit.h"

#include <QEventLoop>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

Lozinka::Lozinka(const data::Database &users, Prompts &prompts, std::function<void(const LoggedUser &)> loggedIn,
                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      users_(users), prompts_(prompts), loggedIn_(std::move(loggedIn))
{
    // An X11 window that names none of the minimise, maximise and close
    // functions is given them all by the window manager: naming the close
    // one there leaves out the other two (the close box does nothing).
    if (QGuiApplication::platformName() == u"xcb")
        setWindowFlag(Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("lozinka"));
    setWindowTitle(QStringLiteral("Provera identiteta"));
    setModal(true);

    korisnik_ = new ui::UpperCaseEdit(this);
    korisnik_->setObjectName(QStringLiteral("korisnik"));
    korisnik_->setMaxLength(20);
    lozinka_ = ui::passwordBox(QStringLiteral("lozinka"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Korisnicko ime:"), korisnik_);
    form->addRow(QStringLiteral("Lozinka:"), lozinka_);

    auto *accept = new QPushButton(QStringLiteral("Prihvati"), this);
    auto *cancel = new QPushButton(QStringLiteral("Odustani"), this);
    // Enter moves from the name to the password, and from there presses "Prihvati"
    accept->setDefault(true);
    connect(accept, &QPushButton::clicked, this, &Lozinka::prihvati);
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::installEnterKeys(this);
    korisnik_->setFocus();
}

void Lozinka::waitBeforeAttempt()
{
    if (!sinceRefusal_.isValid())
        return;
    const qint64 left = wait_.next().count() - sinceRefusal_.elapsed();
    if (left <= 0)
        return;
    // nothing of the dialog answers meanwhile
    setEnabled(false);
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    setEnabled(true);
}

void Lozinka::prihvati()
{
    waitBeforeAttempt();
    const LoginAttempt attempt = checkLogin(users_, korisnik_->text(), lozinka_->text());
    if (attempt.outcome != LoginAttempt::Outcome::LoggedIn) {
        wait_.refused();
        sinceRefusal_.start();
        prompts_.message(loginMessageTitle(), attempt.message());
        korisnik_->setFocus();
        return;
    }
    wait_.loggedIn();
    if (loggedIn_)
        loggedIn_(attempt.user);
    accept();
}

}  // namespace app
