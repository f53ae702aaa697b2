#pragma once

#include "../proc/recordingprompts.h"
#include "formhelpers.h"
#include "installation.h"
#include "lagerko/proc/passwords.h"
#include "lagerko/proc/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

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

// Types into the box of `form` that has the focus, over what it holds, and presses Enter.
inline void typeAndEnter(QWidget *form, const QString &text)
{
    QWidget *at = form->focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(at))
        line->selectAll();
    QTest::keyClicks(at, text);
    QTest::keyClick(at, Qt::Key_Return);
}

// The boxes Tab reaches from the focus of `form`, `count` presses: each by
// its name, a button without one by its caption.
inline QStringList tabStops(QWidget *form, int count)
{
    QStringList stops;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QWidget *at = form->focusWidget();
        QString name = at ? at->objectName() : QString();
        if (auto *b = qobject_cast<QAbstractButton *>(at); b && name.isEmpty())
            name = b->text();
        stops << name;
    }
    return stops;
}

// Waits until `window` is the active one (a window shown over another counts
// as active while the one below is); closes it when it never comes up.
inline bool cameUp(QWidget *window)
{
    if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return true;
    window->close();
    return false;
}

// The text of a printed PDF file, as pdftotext reads it.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the print preview that `open` puts up prints into a PDF file, as
// text; "no preview" when none came up.
inline QString previewedText(const std::function<void()> &open)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    bool previewed = false;
    answerModal(open, [&](QDialog *d) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(d);
        if (!preview)
            return d->reject();
        previewed = true;
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        preview->findChild<QPrintPreviewWidget *>()->print();
        preview->reject();
    });
    return previewed ? pdfText(pdf) : QStringLiteral("no preview");
}

}  // namespace formtesting
