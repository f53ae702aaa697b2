#pragma once

#include "../proc/serviceprompts.h"
#include "formhelpers.h"
#include "testdb.h"
#include "zuzaro/proc/core/session.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace workshopforms {

// A workstation of the workshop on a fresh trade container and a fresh
// service container, answering through ServicePrompts.
struct Workshop {
    testsupport::TestDatabase tradeDb, serviceDb;
    ServicePrompts prompts;
    zuzaro::Session s;
    explicit Workshop(data::Driver d) : tradeDb(d), serviceDb(d)
    {
        s.korvan = tradeDb.connect(QStringLiteral("korvan"));
        s.servis = serviceDb.connect(QStringLiteral("zuzaro"));
        s.prompts = &prompts;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &[title, text] : prompts.messages)
            out << text;
        return out;
    }
};

using formtesting::button;
using formtesting::engines;

// Boxes, grids and typing, apart from the names other tests give their own.
namespace boxes {

// Types and presses Enter as a user would; the refusals come once the key is handled.
inline void typeAndEnter(QWidget *form, const QString &text)
{
    formtesting::typeAndEnter(form, text);
    QTest::qWait(20);
}

inline QLineEdit *box(const QWidget *form, const char *name)
{
    return form->findChild<QLineEdit *>(QString::fromLatin1(name));
}

inline QTableView *gridOf(const QWidget *form, const char *name = "grid")
{
    return form->findChild<QTableView *>(QString::fromLatin1(name));
}

// The texts of a grid's column `c`, row by row.
inline QStringList column(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString().trimmed();
    return out;
}

}  // namespace boxes

// The window's layout fits a 1366 x 768 screen.
inline bool fitsTheScreen(const QWidget *w)
{
    const QSize needs = w->minimumSizeHint().expandedTo(w->minimumSize());
    return needs.width() <= 1366 && needs.height() <= 768;
}

// Types into the box that has the focus, over what it holds, and presses Enter.
inline void type(const QString &text)
{
    QWidget *at = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(at))
        line->selectAll();
    QTest::keyClicks(at, text);
    QTest::keyClick(at, Qt::Key_Return);
    QTest::qWait(10);
}

// The code (the list's first column) of the current row; "-" when none is current.
inline QString currentCode(const QWidget *form)
{
    auto *grid = form->findChild<QTableView *>(QStringLiteral("grid"));
    const QModelIndex at = grid->currentIndex();
    return at.isValid() ? grid->model()->index(at.row(), 0).data().toString().trimmed() : QStringLiteral("-");
}

// Types `text` into the name search box and presses its "Trazi" `times`
// times; the row found after each press.
inline QStringList searched(QWidget *form, const QString &text, int times)
{
    auto *box = form->findChild<QLineEdit *>(QStringLiteral("trazi"));
    box->setFocus();
    QTest::keyClicks(box, text);
    QStringList rows;
    for (int press = 0; press < times; ++press) {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("trazidugme")), Qt::LeftButton);
        rows << currentCode(form);
    }
    return rows;
}

}  // namespace workshopforms
