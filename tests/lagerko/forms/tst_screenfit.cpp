// Every form of the program, and every document entry, fits a 1366 x 768
// screen: none needs more room than that.

#include "formtesting.h"

#include "common/app/application.h"
#include "common/ui/documententry.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/corrections/uivrd.h"
#include "lagerko/forms/receipts/uikalk.h"
#include "lagerko/forms/receipts/uikalk1.h"
#include "lagerko/forms/receipts/uikalku.h"
#include "lagerko/forms/receipts/uimskalk.h"
#include "lagerko/forms/sales/uifak.h"
#include "lagerko/forms/sales/uiifak.h"
#include "lagerko/forms/sales/uiofak.h"

#include <QTimer>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

// Both axes are checked against the whole screen, with nothing taken off for a title bar or a
// taskbar.
const QSize kScreen(1366, 768);

// The room a window needs: what its layout cannot go below.
QSize needs(const QWidget *w)
{
    // Takes the larger figure on each axis: a layout hint of 900 x 700 with a set minimum of 1000
    // x 600 needs 1000 x 700. A widget without a layout has an invalid hint of -1 x -1, and its
    // set minimum then decides.
    return w->minimumSizeHint().expandedTo(w->minimumSize());
}

// An empty string means the widget fits, so callers collect only non-empty ones. Exactly 1366 x
// 768 passes; one pixel more on either axis is a fault.
QString tooBig(const QWidget *w)
{
    const QSize n = needs(w);
    if (n.width() <= kScreen.width() && n.height() <= kScreen.height())
        return {};
    return u"%1 needs %2 x %3"_s.arg(w->objectName()).arg(n.width()).arg(n.height());
}

struct Fixture : Workstation {
    QTimer closer;  // a message box a form puts up at opening is answered
    Fixture() : Workstation(data::Driver::Sqlite)
    {
        s.m.prio = 10;
        s.m.magacin = u"01   "_s;
        s.korvan->exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('01', 'VELEPRODAJA')"_s);
        // The timer also ticks inside the nested event loop of a modal exec(), which is how a
        // blocked open() gets to return while the test waits for it.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(50);
    }
};

}  // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    // The lists, registers and report windows as the menu opens them.
    void everyFormFits()
    {
        Fixture f;
        // these run a modal window of their own or a procedure
        const QStringList modal{u"fenix"_s, u"fiskal"_s, u"brfiskala"_s, u"uizavtros"_s};
        QStringList faults;
        int opened = 0;
        for (const QString &name : lagerko::programForms().names()) {
            if (modal.contains(name))
                continue;
            lagerko::programForms().open(name, f.s, nullptr);
            // Looked up again by name, since a form may not have stayed open; such a name is
            // skipped and not counted.
            QWidget *w = lagerko::programForms().openForm(name);
            if (!w)
                continue;
            ++opened;
            if (const QString fault = tooBig(w); !fault.isEmpty())
                faults << fault;
            w->close();
            w->deleteLater();
        }
        // No event loop runs between the forms, so their deferred deletes are carried out here,
        // while f, whose s they were opened with, still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without this, a loop that opened nothing would pass with an empty fault list.
        QVERIFY(opened > 20);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }

    // The document entries, each on a new document.
    void everyEntryFits()
    {
        Fixture f;
        const ui::DocumentContext c{ui::DocumentContext::Mode::New, {{}, u"01"_s, {}}, {}};
        // Declared after f, so the entries are destroyed before it.
        std::vector<std::unique_ptr<ui::DocumentEntry>> entries;
        entries.emplace_back(new lagerko::Uikalk(f.s, c));
        entries.emplace_back(new lagerko::Uikalku(f.s, c));
        entries.emplace_back(new lagerko::Uikalk1(f.s, c));
        entries.emplace_back(new lagerko::Uimskalk(f.s, c));
        entries.emplace_back(new lagerko::Uifak(f.s, c));
        entries.emplace_back(new lagerko::Uiifak(f.s, c));
        entries.emplace_back(new lagerko::Uiofak(f.s, c));
        entries.emplace_back(new lagerko::Uivrd(f.s, c));
        entries.emplace_back(new lagerko::Uilom(f.s, c));
        QStringList faults;
        for (const auto &e : entries) {
            QVERIFY2(e->start(), qPrintable(e->objectName()));
            e->show();
            // Measured once per page, header first; an entry too big on both is listed twice.
            for (bool lines : {false, true}) {
                lines ? e->showLines() : e->showHeader();
                if (const QString fault = tooBig(e.get()); !fault.isEmpty())
                    faults << fault;
            }
            e->close();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestScreenFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_screenfit.moc"
