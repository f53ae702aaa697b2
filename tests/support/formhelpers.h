#pragma once

// What the form tests of both programs share: the engines as test rows,
// buttons by caption, and answers to modal windows.
#include "common/data/dialect.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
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

}  // namespace formtesting
