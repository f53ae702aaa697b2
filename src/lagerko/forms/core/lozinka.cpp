#include "lagerko/forms/core/lozinka.h"

#include "common/ui/enterkeys.h"
#include "common/ui/uppercaseedit.h"
#include "lagerko/forms/core/mainmenu.h"
#include "lagerko/forms/core/osnova.h"
#include "lagerko/forms/core/passwordbox.h"
#include "lagerko/proc/login.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

Lozinka::Lozinka(Session &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint), s_(s)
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
    lozinka_ = passwordBox(QStringLiteral("lozinka"), this);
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

void Lozinka::prihvati()
{
    const LoginAttempt attempt = checkLogin(s_.db(), korisnik_->text(), lozinka_->text());
    if (attempt.outcome != LoginAttempt::Outcome::LoggedIn) {
        s_.ui().message(loginMessageTitle(), attempt.message());
        korisnik_->setFocus();
        return;
    }
    logIn(s_, attempt.user);
    accept();
}

bool prijava(Session &s, app::MainWindow &w)
{
    Lozinka login(s, &w);
    if (login.exec() != QDialog::Accepted)
        return false;
    w.setCentralWidget(new Osnova(s, &w));
    installMainMenu(s, w);
    return true;
}

}  // namespace lagerko
