// The document entry shell over a test session of buffered lines, as a
// clerk drives it: boxes typed and left with Enter, buttons, Esc.

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/documententry.h"
#include "common/ui/numberbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

struct Line {
    int rb = 0;
    QString sifrob;
    Decimal kolicina;
};

QVariantMap lineRow(const Line &l)
{
    return {{u"sifrob"_s, l.sifrob}, {u"kolicina"_s, QVariant::fromValue(l.kolicina)}};
}

// What the test session did, kept beyond the session's life.
struct Log {
    int opened = 0, saves = 0, closed = 0;
    bool closedSaved = false;
};

class TestSession : public data::DocumentSession {
public:
    bool refuseSave = false;
    QVariantMap header{{u"brdoki"_s, u"R-1"_s}, {u"datum"_s, QDate(2024, 3, 14)}};

    QVariantMap headerValues() const override { return header; }
    void takeHeaderValues(const QVariantMap &values) override { header = values; }
    data::Outcome writeLine(const QVariantMap &values, int &at) override
    {
        at = -1;
        return write({0, values.value(u"sifrob"_s).toString(), Decimal::fromVariant(values.value(u"kolicina"_s))}, at);
    }

    explicit TestSession(Log &log) : log_(log), lines_(lineRow) {}
    QString number() const override { return u"000007"_s; }
    LineKind lineKind() const override { return LineKind::Buffered; }
    data::EntryLines &lines() override { return lines_; }
    // A line of no quantity is refused.
    data::Outcome write(const Line &l, int &at)
    {
        if (l.kolicina.isZero())
            return data::Outcome::refused(u"Kolicina mora biti veca od nule!"_s, u"Obavestenje"_s);
        at = lines_.commit(l);
        return data::Outcome::done();
    }

protected:
    data::Outcome openDocument() override
    {
        ++log_.opened;
        lines_.load({});
        return data::Outcome::done();
    }
    data::Outcome saveDocument() override
    {
        ++log_.saves;
        return refuseSave ? data::Outcome::refused(u"Dokument nije upisan"_s) : data::Outcome::done();
    }
    void closeDocument(bool saved) override
    {
        ++log_.closed;
        log_.closedSaved = saved;
    }

private:
    Log &log_;
    data::LineBuffer<Line> lines_;
};

const data::Table &lineFields()
{
    static const data::Table t{u"stavke"_s,
                               {{u"rb"_s, data::FieldType::Numeric, 4, 0},
                                {u"sifrob"_s, data::FieldType::Char, 10, 0},
                                {u"kolicina"_s, data::FieldType::Numeric, 12, 3}},
                               {}};
    return t;
}

// Header: a date-less text box; lines: the article code and the quantity,
// whose leaving writes the line. Leaving the code puts the focus on the
// quantity itself, as the entries do when they pass over a box.
class Entry : public ui::DocumentEntry {
public:
    Entry(Log &log)
        : ui::DocumentEntry({.name = u"probniunos"_s,
                             .title = u"Probni dokument"_s,
                             .numberCaption = u"Probni dokument:"_s,
                             .columns = {{u"rb"_s, u"RB"_s}, {u"sifrob"_s, u"Sifra"_s}, {u"kolicina"_s, u"Kolicina"_s}},
                             .buttons = {.save = u"Upisi dokument"_s}},
                            lineFields(), {}, std::make_unique<TestSession>(log))
    {
        brdoki_ = headerBoxes().text(u"brdoki"_s, u"Po dokumentu:"_s, 10);
        sifrob_ = lineBoxes().text(u"sifrob"_s, u"Sifra:"_s);
        paketa_ = lineBoxes().number(u"paketa"_s, u"Paketa:"_s, 9, 3);
        kolicina_ = lineBoxes().number(u"kolicina"_s, u"Kolicina:"_s);
        ui::whenEntered(paketa_, [this] { kolicina_->setFocus(); });
        ui::whenLeft(kolicina_, [this] {
            int at = -1;
            const data::Outcome written = session().write({0, sifrob_->text(), kolicina_->value()}, at);
            return lineWrite(written, at);
        });
    }
    TestSession &session() const { return sessionAs<TestSession>(); }
    QLineEdit *brdoki_, *sifrob_;
    ui::NumberBox *paketa_, *kolicina_;

protected:
    void lineStarted() override
    {
        sifrob_->clear();
        kolicina_->setValue({});
        sifrob_->setFocus();
    }
};

// The same document described: the shell builds, fills and reads the boxes
// and writes the line when the quantity is left.
class DescribedEntry : public ui::DocumentEntry {
public:
    DescribedEntry(Log &log)
        : ui::DocumentEntry(
              {.name = u"opisaniunos"_s,
               .title = u"Probni dokument"_s,
               .header = {{.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s, .width = 10},
                          {.name = u"datum"_s, .caption = u"Datum:"_s, .kind = ui::Field::Kind::Date}},
               .lines = {{.name = u"sifrob"_s, .caption = u"Sifra:"_s, .kind = ui::Field::Kind::Code},
                         {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = ui::Field::Kind::Number}},
               .lineWrittenBy = u"kolicina"_s,
               .columns = {{u"rb"_s, u"RB"_s}, {u"sifrob"_s, u"Sifra"_s}, {u"kolicina"_s, u"Kolicina"_s}},
               .buttons = {.save = u"Upisi dokument"_s}},
              lineFields(), {}, std::make_unique<TestSession>(log))
    {
    }
    TestSession &session() const { return sessionAs<TestSession>(); }
    QLineEdit *box(const QString &name) const { return findChild<QLineEdit *>(name); }
};

QPushButton *button(const QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Presses `answer` on each message box that `act` puts up; their texts.
QStringList answering(const std::function<void()> &act, const QString &answer = u"OK"_s)
{
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        texts << box->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text().remove(u'&') == answer) {
                b->click();
                return;
            }
        box->close();
    });
    poll.start(20);
    act();
    QTest::qWait(60);
    return texts;
}

void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

struct Opened {
    Log log;
    std::unique_ptr<Entry> e = std::make_unique<Entry>(log);
    Opened()
    {
        e->start();
        e->show();
        e->activateWindow();
        QTest::qWaitFor([this] { return QApplication::activeWindow() == e.get(); });
    }
    void newLine()
    {
        e->showLines();
        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
    }
};

// An entry of four pages: the header, two lines pages of their own lines
// (notes and parts) and a plain page; the save and "Odustani" on the header
// page only; the pages it turns counted.
class PagedEntry : public ui::DocumentEntry {
public:
    struct Note {
        int rb = 0;
        QString opis;
    };
    data::LineBuffer<Note> notes{[](const Note &n) { return QVariantMap{{u"opis"_s, n.opis}}; }};
    data::LineBuffer<Line> parts{lineRow};
    QStringList turns;
    ui::LinePage *notesPage, *partsPage;

    PagedEntry(Log &log)
        : ui::DocumentEntry({.name = u"straniceunos"_s,
                             .title = u"Probni nalog"_s,
                             .header = {{.name = u"brdoki"_s, .caption = u"Po dokumentu:"_s, .width = 10}},
                             .linesPage = {},
                             .buttons = {.save = u"Upisi nalog"_s},
                             .saveOn = {u"zaglavlje"_s}},
                            lineFields(), {}, std::make_unique<TestSession>(log))
    {
        static const data::Table noteFields{u"napomene"_s, {{u"opis"_s, data::FieldType::Char, 20, 0}}, {}};
        notesPage = addLinePage({.name = u"primedbe"_s,
                                 .caption = u"Primedbe"_s,
                                 .lines = {{.name = u"opis"_s, .caption = u"Opis:"_s}},
                                 .lineWrittenBy = u"opis"_s,
                                 .columns = {{u"opis"_s, u"Opis"_s}},
                                 .buttons = {.newLine = u"Unos"_s, .changeLine = u"Ispravka"_s, .deleteLine = u"Brisanje"_s,
                                             .save = {}, .cancel = {}}},
                                noteFields, notes);
        notesPage->writeLine = [this](const QVariantMap &v, int &at) {
            at = notes.commit({0, v.value(u"opis"_s).toString()});
            return data::Outcome::done();
        };
        partsPage = addLinePage({.name = u"delovi"_s,
                                 .caption = u"Delovi"_s,
                                 .lines = {{.name = u"sifrob"_s, .caption = u"Sifra:"_s},
                                           {.name = u"kolicina"_s, .caption = u"Kolicina:"_s, .kind = ui::Field::Kind::Number}},
                                 .lineWrittenBy = u"kolicina"_s,
                                 .columns = {{u"sifrob"_s, u"Sifra"_s}, {u"kolicina"_s, u"Kolicina"_s}},
                                 .totals = {{u"ukupno"_s, u"Ukupno:"_s, 15, 3}},
                                 .buttons = {.newLine = u"Unos"_s, .changeLine = u"Ispravka"_s, .deleteLine = u"Brisanje"_s,
                                             .save = {}, .cancel = {}}},
                                lineFields(), parts);
        partsPage->writeLine = [this](const QVariantMap &v, int &at) {
            const Line l{0, v.value(u"sifrob"_s).toString(), Decimal::fromVariant(v.value(u"kolicina"_s))};
            if (l.kolicina.isZero())
                return data::Outcome::refused(u"Kolicina mora biti veca od nule!"_s, u"Obavestenje"_s);
            at = parts.commit(l);
            return data::Outcome::done();
        };
        partsPage->totals = [this] {
            Decimal sum;
            for (const Line &l : parts.lines())
                sum += l.kolicina;
            return QHash<QString, Decimal>{{u"ukupno"_s, sum}};
        };
        auto *napomena = new QWidget;
        napomena->setObjectName(u"napomena"_s);
        addPage(u"Napomena"_s, napomena);
    }

protected:
    void pageLeft(QWidget *p) override { turns << u"-"_s + p->objectName(); }
    void pageShown(QWidget *p) override { turns << u"+"_s + p->objectName(); }
    bool confirmDelete() override { return true; }
};

}  // namespace

class TestEntryShell : public QObject {
    Q_OBJECT
private slots:
    // A described entry: the header boxes show the session's header and hand
    // it back at the save; "Unos stavke" empties the line boxes, leaving the
    // quantity writes the line (a refusal keeps it), "Izmena stavke" shows it.
    void theDescribedPagesCarryTheDocument()
    {
        Log log;
        auto e = std::make_unique<DescribedEntry>(log);
        QVERIFY(e->start());
        e->show();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QCOMPARE(e->box(u"brdoki"_s)->text(), u"R-1"_s);
        QCOMPARE(e->box(u"datum"_s)->text(), u"14.03.2024"_s);

        e->showLines();
        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), e->box(u"sifrob"_s));
        type(u"A1"_s);
        type(u"5"_s);
        QCOMPARE(e->session().lines().size(), 1);
        QCOMPARE(QApplication::focusWidget(), e->newLineButton());

        QTest::keyClick(e->newLineButton(), Qt::Key_Return);
        QCOMPARE(e->box(u"sifrob"_s)->text(), QString());
        QCOMPARE(e->box(u"kolicina"_s)->text(), u"0.000"_s);
        type(u"B2"_s);
        const QStringList told = answering([] { type(u"0"_s); });
        QCOMPARE(told, QStringList{u"Kolicina mora biti veca od nule!"_s});
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == e->box(u"kolicina"_s); }));
        QCOMPARE(e->box(u"sifrob"_s)->text(), u"B2"_s);
        type(u"2"_s);
        QCOMPARE(e->session().lines().size(), 2);

        e->lineGrid()->setCurrentIndex(e->lineGrid()->model()->index(0, 0));
        QCOMPARE(e->box(u"sifrob"_s)->text(), u"A1"_s);  // the line stood on is shown
        QTest::mouseClick(button(e.get(), u"Izmena stavke"_s), Qt::LeftButton);
        QCOMPARE(e->box(u"kolicina"_s)->text(), u"5.000"_s);
        type(u"A1"_s);
        type(u"7"_s);
        QCOMPARE(e->session().lines().row(0).value(u"kolicina"_s).value<Decimal>(), Decimal(7));
        QCOMPARE(e->session().lines().size(), 2);

        e->showHeader(e->box(u"brdoki"_s));
        QTest::keyClicks(e->box(u"brdoki"_s), u"R-2"_s);
        QTest::mouseClick(button(e.get(), u"Upisi dokument"_s), Qt::LeftButton);
        QCOMPARE(log.saves, 1);
        QCOMPARE(e->session().header.value(u"brdoki"_s), QVariant(u"R-2"_s));
        QCOMPARE(e->session().header.value(u"datum"_s), QVariant(QDate(2024, 3, 14)));
    }

    // Typing into a box that the keyboard or the program moved into replaces
    // what it showed: "10" into a quantity of "0.000" is 10.
    void typingReplacesTheBoxText()
    {
        Opened o;
        o.newLine();
        type(u"A1"_s);  // the code left: the program moves on to the quantity
        QCOMPARE(QApplication::focusWidget(), o.e->kolicina_);
        QCOMPARE(o.e->kolicina_->text(), u"0.000"_s);
        QTest::keyClicks(o.e->kolicina_, u"10"_s);
        QCOMPARE(o.e->kolicina_->text(), u"10"_s);
        QTest::keyClick(o.e->kolicina_, Qt::Key_Return);
        QCOMPARE(o.e->session().lines().row(0).value(u"kolicina"_s).value<Decimal>(), Decimal(10));

        // by Enter, the same
        o.newLine();
        o.e->sifrob_->setText(u"B2"_s);
        o.e->kolicina_->setValue(Decimal(3));
        o.e->sifrob_->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(o.e->sifrob_, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), o.e->kolicina_);
        QTest::keyClicks(o.e->kolicina_, u"4"_s);
        QCOMPARE(o.e->kolicina_->text(), u"4"_s);
    }

    // A line the store refuses is told once, keeps its boxes and the focus
    // in the box it was left from; the line is still being typed.
    void aRefusedLineKeepsItsBoxes()
    {
        Opened o;
        o.newLine();
        type(u"A1"_s);
        const QStringList told = answering([] { type(u"0"_s); });
        QCOMPARE(told, QStringList{u"Kolicina mora biti veca od nule!"_s});
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == o.e->kolicina_; }));
        QCOMPARE(o.e->sifrob_->text(), u"A1"_s);
        QCOMPARE(o.e->session().lines().size(), 0);
        QVERIFY(o.e->typingLine());
        QTest::keyClicks(o.e->kolicina_, u"2"_s);  // the refused text is selected
        QCOMPARE(o.e->kolicina_->text(), u"2"_s);
    }

    // While a line is typed only the line boxes and its write are live.
    void buttonsFollowTheLineState()
    {
        Opened o;
        o.e->showLines();
        const QStringList browsing{u"Unos stavke"_s, u"Izmena stavke"_s, u"Brisanje stavke"_s, u"Upisi dokument"_s};
        const auto live = [&] {
            QStringList on;
            for (const QString &b : browsing)
                if (button(o.e.get(), b)->isEnabled())
                    on << b;
            return on;
        };
        QCOMPARE(live(), browsing);
        o.newLine();
        QCOMPARE(live(), QStringList());
        QVERIFY(!o.e->lineGrid()->isEnabled());
        QVERIFY(button(o.e.get(), u"Odustani"_s)->isEnabled());
        type(u"A1"_s);
        type(u"5"_s);
        QCOMPARE(live(), browsing);
        QVERIFY(o.e->lineGrid()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), o.e->newLineButton());
    }

    // A refused save is told and keeps the entry open with its lines; the
    // session closes once, after the save that went through.
    void aRefusedSaveKeepsTheEntryOpen()
    {
        Opened o;
        o.newLine();
        type(u"A1"_s);
        type(u"5"_s);
        o.e->session().refuseSave = true;
        const QStringList told = answering([&] { QTest::mouseClick(button(o.e.get(), u"Upisi dokument"_s), Qt::LeftButton); });
        QCOMPARE(told, QStringList{u"Dokument nije upisan"_s});
        QVERIFY(o.e->isVisible());
        QCOMPARE(o.log.closed, 0);
        QCOMPARE(o.e->session().lines().size(), 1);

        o.e->session().refuseSave = false;
        QTest::mouseClick(button(o.e.get(), u"Upisi dokument"_s), Qt::LeftButton);
        QVERIFY(!o.e->isVisible());
        QCOMPARE(o.log.saves, 2);
        QCOMPARE(o.log.closed, 1);
        QVERIFY(o.log.closedSaved);
        o.e.reset();
        QCOMPARE(o.log.closed, 1);
    }

    // More pages: each lines page writes its own lines when its last box is
    // left, waits for the line typed (the other pages cannot be turned to),
    // keeps its totals; the save stands on the chosen page only; the pages
    // turned to and from are told in order; the trade's lines page is not there.
    void linesPagesOfTheirOwn()
    {
        Log log;
        PagedEntry e(log);
        QVERIFY(e.start());
        e.show();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        auto *pages = e.findChild<QTabWidget *>(u"pages"_s);
        QCOMPARE(pages->count(), 4);
        QCOMPARE(e.turns, QStringList{u"+zaglavlje"_s});
        QPushButton *save = button(&e, u"Upisi nalog"_s);
        QVERIFY(save->isVisible());

        e.showPage(e.notesPage);
        QVERIFY(!save->isVisible());
        QTest::mouseClick(button(e.notesPage, u"Unos"_s), Qt::LeftButton);
        QVERIFY(!pages->tabBar()->isEnabled());
        type(u"Kocnice"_s);
        QCOMPARE(e.notes.size(), 1);
        QCOMPARE(e.notes.lines().at(0).opis, u"KOCNICE"_s);
        QVERIFY(pages->tabBar()->isEnabled());
        // browsing again: leaving the box writes nothing
        auto *opis = e.notesPage->findChild<QLineEdit *>(u"opis"_s);
        QVERIFY(opis->isReadOnly());

        e.showPage(e.partsPage);
        QTest::mouseClick(button(e.partsPage, u"Unos"_s), Qt::LeftButton);
        type(u"A1"_s);
        const QStringList told = answering([] { type(u"0"_s); });
        QCOMPARE(told, QStringList{u"Kolicina mora biti veca od nule!"_s});
        type(u"4"_s);
        QTest::mouseClick(button(e.partsPage, u"Unos"_s), Qt::LeftButton);
        type(u"B2"_s);
        type(u"3"_s);
        QCOMPARE(e.parts.size(), 2);
        QCOMPARE(e.partsPage->total(u"ukupno"_s), Decimal(7));
        QCOMPARE(e.notes.size(), 1);  // each page its own lines

        e.partsPage->selectLine(0);
        QTest::mouseClick(button(e.partsPage, u"Brisanje"_s), Qt::LeftButton);
        QCOMPARE(e.parts.size(), 1);
        QCOMPARE(e.partsPage->total(u"ukupno"_s), Decimal(3));

        e.showPage(e.page(u"napomena"_s));
        e.showHeader();
        QCOMPARE(e.turns, (QStringList{u"+zaglavlje"_s, u"-zaglavlje"_s, u"+primedbe"_s, u"-primedbe"_s, u"+delovi"_s,
                                       u"-delovi"_s, u"+napomena"_s, u"-napomena"_s, u"+zaglavlje"_s}));
        QVERIFY(save->isVisible());
        QVERIFY(e.unsavedWork());
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(log.saves, 1);
        QVERIFY(!e.isVisible());
    }

    // Leaving, closing and destroying each close the session exactly once.
    void theSessionClosesOnce_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Odustani") << 0;
        QTest::newRow("close") << 1;
        QTest::newRow("destroyed") << 2;
    }
    void theSessionClosesOnce()
    {
        QFETCH(int, how);
        Opened o;
        if (how == 0)
            QTest::mouseClick(button(o.e.get(), u"Odustani"_s), Qt::LeftButton);  // nothing typed: no question
        else if (how == 1)
            o.e->close();
        QCOMPARE(o.log.closed, how == 2 ? 0 : 1);
        o.e.reset();
        QCOMPARE(o.log.opened, 1);
        QCOMPARE(o.log.closed, 1);
        QVERIFY(!o.log.closedSaved);
    }

    // Esc with an unsaved line or a changed header asks first; "Ne" keeps
    // the entry, "Da" leaves it.
    void leavingUnsavedWorkAsks()
    {
        Opened lines;
        lines.newLine();
        type(u"A1"_s);
        type(u"5"_s);
        QStringList asked = answering([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, u"Ne"_s);
        QCOMPARE(asked.size(), 1);
        QVERIFY(lines.e->isVisible());
        QCOMPARE(lines.log.closed, 0);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == lines.e.get(); }));
        asked = answering([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, u"Da"_s);
        QCOMPARE(asked.size(), 1);
        QVERIFY(!lines.e->isVisible());
        QCOMPARE(lines.log.closed, 1);

        Opened header;
        header.e->showHeader(header.e->brdoki_);
        QTest::keyClicks(header.e->brdoki_, u"R-12"_s);
        asked = answering([&] { QTest::keyClick(header.e->brdoki_, Qt::Key_Escape); }, u"Ne"_s);
        QCOMPARE(asked.size(), 1);
        QVERIFY(header.e->isVisible());
        QCOMPARE(header.e->brdoki_->text(), u"R-12"_s);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestEntryShell t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_entryshell.moc"
