#pragma once

#include "../proc/recordingprompts.h"
#include "formhelpers.h"
#include "installation.h"
#include "common/appcore/passwords.h"
#include "lagerko/proc/startup.h"

namespace formtesting {

// A fresh installation with its data open, answering through RecordingPrompts.
struct Workstation {
    testsupport::Installation inst;
    RecordingPrompts prompts;
    lagerko::Session s;
    explicit Workstation(data::Driver d) : inst(d)
    {
        lagerko::startData(s, inst.startFolder());
        s.prompts = &prompts;
    }
    ~Workstation() { lagerko::closeData(s); }
    void addUser(const QString &sifra, const QString &korisnik, const QString &password, int prio)
    {
        s.korvan->exec(QStringLiteral("INSERT INTO radnici (sifra, ime, korisnik, lozinka, prio) VALUES (?, ?, ?, ?, ?)"),
                       {sifra, QStringLiteral("IME ") + sifra, korisnik, app::hashPassword(password), prio});
    }
    QString value(const QString &sql, const QVariantList &binds = {}) const
    {
        return s.korvan->scalar(sql, binds).toString();
    }
};

// Types into the box that has the focus, which must be `box`, and leaves it with Enter.
inline void typeHere(QWidget *form, const char *box, const QString &text)
{
    QWidget *at = form->focusWidget();
    QVERIFY2(at && at->objectName() == QString::fromLatin1(box),
             qPrintable(QStringLiteral("focus in ") + (at ? at->objectName() : QStringLiteral("none")) + QStringLiteral(", not ")
                        + QString::fromLatin1(box)));
    typeAndEnter(form, text);
}

// The shown window named `name` (an entry opened beside its list), brought to
// the front; nullptr when there is none or it does not come up.
template <class W>
W *frontWindow(const QString &name)
{
    W *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            found = static_cast<W *>(w);
    if (found)
        found->activateWindow();
    return found && QTest::qWaitFor([found] { return QApplication::activeWindow() == found; }) ? found : nullptr;
}

}  // namespace formtesting
