/*
 * Builds a seeded database and an open document list for each test, then drives both with
 * simulated mouse and keyboard input. The constructor inserts the rows before it opens the list,
 * so a test starts from known stock and counters. Tests choose a warehouse, press a list button,
 * fetch the window through entry(), type into it, and compare stock() with the expected text. The
 * typing helpers depend on real keyboard focus, so the window concerned must be active first.
 */
#pragma once

// What the form tests of costings and transfers stand on: warehouses 01 and
// 02 with their counters, articles, a tariff, a supplier, exchange rates, and
// the user's hands on the list and the entry it opens.

#include "../formtesting.h"
#include "common/app/application.h"
#include "common/print/layout.h"
#include "common/ui/documententry.h"
#include "lagerko/forms/shared/programdocumentlist.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

namespace receiptforms {

using namespace formtesting;
using namespace Qt::StringLiterals;

// Carries out pending deleteLater() calls at once, since a test that runs straight through does
// not return to the event loop that would do it. Call it after an entry closes, so that entry()
// cannot find the old window.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class List>
struct Fixture : Workstation {
    // Destroyed before the Workstation base, whose session the list was opened with.
    std::unique_ptr<List> list;

    explicit Fixture(data::Driver d) : Workstation(d)
    {
        for (const char *m : {"01", "02"}) {
            exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, ?)"_s, {txt(m), u"MAGACIN "_s + txt(m)});
            // Both counters stand at 000041, so the first new document of either kind is numbered
            // 000042.
            exec(u"INSERT INTO brojac (magacin, kalkulacij, medjusklad) VALUES (?, '000041', '000041')"_s, {txt(m)});
        }
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, ambkol) VALUES ('A', 'KLIPOVI', 'kom', '20', 0)"_s);
        exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, ambkol) VALUES ('B', 'FILTER ULJA', 'kom', '20', 5)"_s);
        exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('20', 'OPSTA STOPA', 20)"_s);
        exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto, pdv) VALUES ('000007', 'DOBAVLJAC DOO', 'GLAVNA 1', 'NIS', 'D')"_s);
        exec(u"INSERT INTO kurs (datum, euro, dolar) VALUES (?, 117.2, 108.5)"_s, {QDate(2024, 3, 14)});
        // the stock of A in 01 before anything is entered here
        exec(u"INSERT INTO zalihe (magacin, sifra, ukol, uvrednost, nabcen, procen) VALUES ('01', 'A', 5, 400, 80, 100)"_s);
        list.reset(static_cast<List *>(lagerko::ProgramDocumentList::open<List>(s, nullptr)));
        list->show();
        // Only warns; without an active window the later focus checks fail.
        if (!QTest::qWaitForWindowActive(list.get()))
            qWarning("list not active");
    }
    static QString txt(const char *t) { return QString::fromLatin1(t); }
    void exec(const QString &sql, const QVariantList &binds = {}) const { s.korvan->exec(sql, binds); }

    // A failed QVERIFY2 normally returns from this helper alone, not from the test, so a caller
    // has to check QTest::currentTestFailed() before it relies on the result.
    void press(QWidget *w, const QString &caption) const
    {
        QPushButton *b = button(w, caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a box as the user does after clicking it, and leaves it with Enter.
    static void type(QWidget *form, const QString &box, const QString &text)
    {
        auto *edit = form->findChild<QLineEdit *>(box);
        QVERIFY2(edit, qPrintable(box));
        edit->setFocus();
        QVERIFY2(edit->hasFocus(), qPrintable(box));
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Enter in the box that has the focus, which must be `box`.
    static void enter(QWidget *form, const QString &box)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w && w->objectName() == box,
                 qPrintable(u"focus in "_s + (w ? w->objectName() : u"none"_s) + u", not "_s + box));
        QTest::keyClick(w, Qt::Key_Return);
        Q_UNUSED(form);
    }
    // Unlike type(), it never sets the focus itself, so it also proves that the previous Enter led
    // to this box.
    static void typeHere(QWidget *form, const QString &box, const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY2(w && w->objectName() == box,
                 qPrintable(u"focus in "_s + (w ? w->objectName() : u"none"_s) + u", not "_s + box));
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
        Q_UNUSED(form);
    }
    static QString shown(QWidget *form, const QString &box) { return form->findChild<QLineEdit *>(box)->text(); }

    void showWarehouse(const char *code) const
    {
        // The template keyword is required because the type of list depends on the parameter List.
        auto *box = list->template findChild<QLineEdit *>(u"magacin"_s);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, txt(code));
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTableView *grid() const { return list->template findChild<QTableView *>(u"grid"_s); }
    // Relies on the grid showing rows in the order of rows(). With no match the current row stays
    // as it was.
    void standOn(const QString &brdok) const
    {
        for (int i = 0; i < list->rows().size(); ++i)
            if (list->rows().at(i).value(u"brdok"_s).toString() == brdok)
                grid()->setCurrentIndex(grid()->model()->index(i, 0));
    }
    // The entry the list has open, come to the front.
    ui::DocumentEntry *entry() const
    {
        // A closed entry may still be a child until it is deleted, so a hidden one counts as none.
        auto *e = list->template findChild<ui::DocumentEntry *>();
        if (e && e->isVisible()) {
            e->activateWindow();
            if (!QTest::qWaitFor([e] { return QApplication::activeWindow() == e; }))
                qWarning("entry not active");
        }
        return e && e->isVisible() ? e : nullptr;
    }
    void answerDa(const QString &caption) const
    {
        answerModal([&] { press(list.get(), caption); },
                    [](QDialog *d) { QTest::mouseClick(button(d, u"Da"_s), Qt::LeftButton); });
    }
    // "Stampanje" of the current row through the preview into a PDF: its text.
    QString printed() const
    {
        return previewedText([&] { press(list.get(), u"Stampanje"_s); });
    }
    // A stock row: "ukol uvrednost ikol ivrednost nabcen procen".
    QString stock(const char *magacin, const char *sifra) const
    {
        QSqlQuery q = s.korvan->exec(u"SELECT ukol, uvrednost, ikol, ivrednost, nabcen, procen FROM zalihe "
                                     "WHERE magacin = ? AND sifra = ?"_s,
                                     {txt(magacin), txt(sifra)});
        if (!q.next())
            return u"none"_s;
        // Quantities get 3 decimals, values 2 and prices 5, so results compare as plain text.
        // Receiving 10 pieces at 94.50 on top of the seeded 5 worth 400 starts the text with
        // "15.000 1345.00".
        const int scales[] = {3, 2, 3, 2, 5, 5};
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << core::Decimal::fromVariant(q.value(i)).toString(scales[i]);
        return out.join(u' ');
    }
};

}  // namespace receiptforms
