#pragma once

#include "../proc/recordingprompts.h"
#include "installation.h"
#include "lagerko/proc/passwords.h"
#include "lagerko/proc/startup.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(data::Driver)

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
                       {sifra, QStringLiteral("IME ") + sifra, korisnik, lagerko::hashPassword(password), prio});
    }
    QString value(const QString &sql, const QVariantList &binds = {}) const
    {
        return s.korvan->scalar(sql, binds).toString();
    }
};

inline void engines()
{
    QTest::addColumn<data::Driver>("driver");
    QTest::newRow("sqlite") << data::Driver::Sqlite;
    QTest::newRow("postgres") << data::Driver::Postgres;
}

inline QPushButton *button(const QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Runs `user` on the modal window that `open` puts up, once it waits for an
// answer; a window still open after ten seconds is closed, so no test hangs.
inline void onModal(const std::function<void()> &open, const std::function<void(QWidget *)> &user)
{
    QTimer::singleShot(0, [user] {
        if (QWidget *w = QApplication::activeModalWidget())
            user(w);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(10000);
    open();
}

// The same for a modal dialog.
inline void answerModal(const std::function<void()> &open, const std::function<void(QDialog *)> &user)
{
    onModal(open, [user](QWidget *w) {
        if (auto *dialog = qobject_cast<QDialog *>(w))
            user(dialog);
    });
}

}  // namespace formtesting
