/*
 * Puts a register form into a test. The constructor sets the user, registers the pick-lists and
 * lets `fill` write rows; open() then creates and shows the form. The helpers that look up boxes,
 * buttons and cells go through that form, so they need open() first. A test that wants just the
 * session and its pick-lists can leave open() out.
 */
#pragma once

#include "../formtesting.h"
#include "lagerko/forms/shared/programregister.h"

#include <QLineEdit>
#include <QTableView>

namespace formtesting {

// A workstation with the register `Form` open from the menu by a user of
// level 10, and the program's pick-lists over its session.
template <class Form>
struct RegisterFixture : Workstation {
    std::unique_ptr<Form> form;
    explicit RegisterFixture(data::Driver d, const std::function<void(data::Database &)> &fill = {}) : Workstation(d)
    {
        s.user = {QStringLiteral("0001"), QStringLiteral("ADMIN"), 10};
        s.m.prio = 10;
        lagerko::registerPickLists(s);
        // Rows go in before open() builds the form; an empty `fill` counts as false and is
        // skipped.
        if (fill)
            fill(*s.korvan);
    }
    Form &open()
    {
        form = std::make_unique<Form>(s);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("register not active");
        return *form;
    }
    template <class W = QLineEdit>
    W *box(const char *name) const { return form->template findChild<W *>(QString::fromLatin1(name)); }
    QTableView *grid() const { return form->template findChild<QTableView *>(QStringLiteral("grid")); }
    void press(const char *caption) const
    {
        QTest::mouseClick(button(form.get(), QString::fromUtf8(caption)), Qt::LeftButton);
    }
    // Asks for the button's own hidden flag, which does not depend on the window being on screen.
    bool shown(const char *caption) const { return !button(form.get(), QString::fromUtf8(caption))->isHidden(); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &[title, text] : prompts.messages)
            out << text;
        return out;
    }
};

}  // namespace formtesting
