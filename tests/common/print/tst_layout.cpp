/*
 * Tests how print layouts turn into text, errors and a preview. A layout is HTML with fields,
 * sections and shared parts; it is given as text or read by name from a folder, rendered over rows
 * and common values, and then compared as plain text. The folder is a setting shared by the whole
 * program: writeLayout() points it at a temporary folder, and the tests that use it set it back to
 * empty at the end.
 */
#include "common/core/apperror.h"
#include "common/core/decimal.h"
#include "common/print/printing.h"

#include <QApplication>
#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using core::Decimal;

class TestLayout : public QObject {
    Q_OBJECT

    static QString plain(const QString &html, const print::Rows &rows, const QVariantMap &values)
    {
        // The name t serves only as a label, since the text is given directly. Going through the
        // document drops the markup and puts each paragraph on a line of its own.
        return print::document(print::Layout::fromText(QStringLiteral("t"), html).render(rows, values))->toPlainText();
    }

    // A layouts folder holding the layout `name`.
    static void writeLayout(const QTemporaryDir &dir, const char *name, const char *text)
    {
        // A leading underscore marks a part: _a.html is what a layout includes under the name a.
        QFile file(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        print::Layout::setFolder(dir.path());
    }

private slots:
    // Texts reach the page as typed: markup in a value is text, not markup.
    void valuesAreEscaped()
    {
        const QString tricky = QStringLiteral("A<b>&\"C'");
        const QString html = print::Layout::fromText(QStringLiteral("t"), QStringLiteral("<p>{{x}}</p>{{#redovi}}<p>{{y}}</p>{{/redovi}}"))
                                 .render({{{QStringLiteral("y"), tricky}}}, {{QStringLiteral("x"), tricky}});
        QVERIFY(!html.contains(u"<b>"));
        // The expected piece stops before the apostrophe, so the test does not fix how that one is
        // escaped.
        QVERIFY(html.contains(u"A&lt;b&gt;&amp;&quot;C"));
        // The page must show the original text twice, once from the common values and once from
        // the row.
        QCOMPARE(print::document(html)->toPlainText(), tricky + u'\n' + tricky);
    }

    // What each kind of value shows, inside and outside the rows.
    void kindsOfValues()
    {
        // The section broj2 formats its content with thousands separators and two decimals, broj0
        // with none. A section opens for a true value or once per nested row; its inverted form,
        // with a caret, opens for false or for no rows.
        const QString html = QStringLiteral(
            "{{#redovi}}<p>{{mesto}}|{{datum}}|{{iznos}}|{{#broj2}}{{iznos}}{{/broj2}}|{{#broj0}}{{kol}}{{/broj0}}|"
            "{{#d}}da{{/d}}{{^d}}ne{{/d}}|{{#stavke}}[{{s}}]{{/stavke}}</p>{{/redovi}}{{^redovi}}<p>prazno</p>{{/redovi}}");
        // Common values fill in what a row lacks: the first row has no datum and shows 05.03.2026
        // from here, but its own mesto wins over RUMA.
        const QVariantMap values{{QStringLiteral("mesto"), QStringLiteral("RUMA")}, {QStringLiteral("datum"), QDate(2026, 3, 5)}};
        const print::Rows rows{
            {{QStringLiteral("mesto"), QStringLiteral("NOVI SAD")},
             {QStringLiteral("iznos"), QVariant::fromValue(Decimal::fromString(u"1234567.891"))},
             {QStringLiteral("kol"), 12000},
             {QStringLiteral("d"), true},
             {QStringLiteral("stavke"), QVariant::fromValue(print::Rows{{{QStringLiteral("s"), 1}}, {{QStringLiteral("s"), 2}}})}},
            // a null field shows empty instead of the value of the same name; numbers as text format too
            {{QStringLiteral("mesto"), QVariant()},
             {QStringLiteral("datum"), QDate(2025, 12, 31)},
             {QStringLiteral("iznos"), QStringLiteral("-0.5")},
             {QStringLiteral("kol"), QStringLiteral("nije broj")},
             {QStringLiteral("d"), false}},
        };
        // The first row shows 1234567.891 as it is, but 1,234,567.89 inside broj2. In the second
        // row the text -0.5 becomes -0.50, while a text that is no number passes through
        // unchanged. Its missing stavke leave the last field empty.
        QCOMPARE(plain(html, rows, values),
                 QStringLiteral("NOVI SAD|05.03.2026|1234567.891|1,234,567.89|12,000|da|[1][2]\n"
                                "|31.12.2025|-0.5|-0.50|nije broj|ne|"));
        QCOMPARE(plain(html, {}, values), QStringLiteral("prazno"));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("name");
        // Only the start of the message is given, since more text may follow it.
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QStringLiteral("nema") << QStringLiteral("Ne moze da se procita izgled stampe");
        QTest::newRow("a path") << QStringLiteral("../kupdob") << QStringLiteral("Neispravno ime izgleda stampe: ../kupdob");
        QTest::newRow("empty") << QString() << QStringLiteral("Neispravno ime izgleda stampe");
        QTest::newRow("unclosed section") << QStringLiteral("los") << QStringLiteral("Izgled stampe los nije ispravan");
        QTest::newRow("a missing part") << QStringLiteral("bezdela") << QStringLiteral("Ne moze da se procita deo izgleda stampe");
        // The circle runs from krug to a, to b and back to a, so the message names a, the part met
        // twice.
        QTest::newRow("a part naming itself") << QStringLiteral("krug") << QStringLiteral("Deo izgleda stampe a ukljucuje sam sebe");
        QTest::newRow("a part by a path") << QStringLiteral("putanja") << QStringLiteral("Neispravno ime dela izgleda stampe: ../a");
    }
    void errors()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // All the layouts are written for each row, though a row loads just one of them.
        writeLayout(dir, "los", "{{#redovi}}<p>{{naziv}}</p>");
        writeLayout(dir, "bezdela", "<p>{{> nema}}</p>");
        writeLayout(dir, "krug", "<p>{{> a}}</p>");
        writeLayout(dir, "_a", "<b>{{> b}}</b>");
        writeLayout(dir, "_b", "<i>{{> a}}</i>");
        writeLayout(dir, "putanja", "<p>{{> ../a}}</p>");
        try {
            print::document(name, {}, {});
            // QFAIL returns from the function and throws nothing, so the handler below does not
            // catch it.
            QFAIL("no error");
        } catch (const core::AppError &e) {
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        // The temporary folder is deleted when the test returns, so the shared setting must not go
        // on pointing to it.
        print::Layout::setFolder({});
    }

    // A part that layouts share renders in its place over the same values,
    // also inside the rows; a value of the part's name does not replace it.
    void partsRenderInPlace()
    {
        QTemporaryDir dir;
        writeLayout(dir, "_firma", "<b>{{firma}}</b>");
        // A part may include another part, and the space after the sign is optional, as the layout
        // below shows.
        writeLayout(dir, "_stavka", "[{{naziv}}]{{> firma}}");
        writeLayout(dir, "racun", "<p>{{> firma}}</p><p>{{#redovi}}{{>stavka}}{{/redovi}}</p>");
        // Two traps: stavka is both a value and a part, and some values contain text that looks
        // like a field. Such text must be printed as it is and not filled in a second time.
        const QVariantMap values{{QStringLiteral("firma"), QStringLiteral("AGRO <1>")}, {QStringLiteral("stavka"), QStringLiteral("{{firma}}")}};
        const print::Rows rows{{{QStringLiteral("naziv"), QStringLiteral("FILTER")}}, {{QStringLiteral("naziv"), QStringLiteral("{{firma}}")}}};
        QCOMPARE(print::document(QStringLiteral("racun"), rows, values)->toPlainText(),
                 QStringLiteral("AGRO <1>\n[FILTER]AGRO <1>[{{firma}}]AGRO <1>"));
        print::Layout::setFolder({});
    }

    // The preview shows the pages of the print, under the name of the
    // document its layout gives.
    void previewShowsThePages()
    {
        QTemporaryDir dir;
        writeLayout(dir, "spisak", "<title>Spisak broj {{brdok}}</title>{{#redovi}}<p>{{naziv}}</p>{{/redovi}}");
        print::Rows rows;
        // Enough rows to run over one page, which the page count below relies on.
        for (int i = 0; i < 200; ++i)
            rows << QVariantMap{{QStringLiteral("naziv"), QStringLiteral("RED %1").arg(i)}};
        int pages = 0;
        QString title;
        // The timer is set before the preview opens, because preview() does not return until its
        // dialog closes. The function then runs inside the dialog's event loop, while the captured
        // variables are still alive.
        QTimer::singleShot(0, [&] {
            // If no preview dialog is active, the title stays empty and the count 0, and the
            // checks below fail.
            if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                pages = dialog->findChild<QPrintPreviewWidget *>()->pageCount();
                // Closing the dialog lets preview() return.
                dialog->reject();
            }
        });
        print::preview(QStringLiteral("spisak"), rows, {{QStringLiteral("brdok"), QStringLiteral("000123")}}, nullptr);
        print::Layout::setFolder({});
        // The name comes from the title element of the layout, with its field filled in.
        QCOMPARE(title, QStringLiteral("Pregled stampe: Spisak broj 000123"));
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    }
};

// Supplies main() with the application object that dialogs need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
