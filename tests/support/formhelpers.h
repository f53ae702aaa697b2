#pragma once

// What the form tests of both programs share: the engines as test rows,
// typing and buttons by caption as a user would, answers to modal windows,
// and what was printed.
#include "common/data/dialect.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(data::Driver)

namespace formtesting {

inline void engines()
{
    QTest::addColumn<data::Driver>("driver");
    QTest::newRow("sqlite") << data::Driver::Sqlite;
    QTest::newRow("postgres") << data::Driver::Postgres;
}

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

// The texts a grid shows in column `c`, top to bottom.
inline QStringList gridColumn(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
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
inline void answerModalWindow(const std::function<void()> &open, const std::function<void(QWidget *)> &user)
{
    QTimer::singleShot(0, [user] {
        if (QWidget *window = QApplication::activeModalWidget())
            user(window);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *window = QApplication::activeModalWidget())
            window->close();
    });
    guard.start(10000);
    open();
}

// The same for a modal dialog.
inline void answerModal(const std::function<void()> &open, const std::function<void(QDialog *)> &user)
{
    answerModalWindow(open, [user](QWidget *window) {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            user(dialog);
    });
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
