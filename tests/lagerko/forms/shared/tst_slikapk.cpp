#include "../formtesting.h"
#include "common/app/application.h"
#include "lagerko/forms/masterdata/slikarobe.h"
#include "lagerko/forms/shared/slikapk.h"

#include <QDir>
#include <QImage>

using namespace formtesting;
using namespace Qt::StringLiterals;

namespace {

void writePicture(const QString &path)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "JPG"));
}

}  // namespace

class TestSlikapk : public QObject {
    Q_OBJECT
private slots:
    // The article's small picture, stretched to the window; without one the
    // logo. A code that would lead out of the picture folders finds nothing,
    // even where such a file stands.
    void theArticlesSmallPictureOrTheLogo()
    {
        Workstation w(data::Driver::Sqlite);
        const QDir work(w.inst.workFolder());
        writePicture(work.filePath(u"A1x.jpg"_s));
        writePicture(work.filePath(u"dravokest.jpg"_s));
        writePicture(QDir(w.inst.startFolder()).filePath(u"tajnox.jpg"_s));

        const struct {
            QString sifrob, shown;
        } cases[] = {
            {u"A1           "_s, work.filePath(u"A1x.jpg"_s)},
            {u"B2"_s, work.filePath(u"dravokest.jpg"_s)},
            {u"../tajno"_s, work.filePath(u"dravokest.jpg"_s)},
            {u""_s, work.filePath(u"dravokest.jpg"_s)},
        };
        for (const auto &c : cases) {
            lagerko::Slikapk window(w.s.settings, c.sifrob);
            QCOMPARE(window.objectName(), u"slikapk"_s);
            QCOMPARE(window.windowTitle(), u"Slika"_s);
            QVERIFY(window.isModal());
            QCOMPARE(window.file(), c.shown);
        }
    }

    // Opened over a report as its picture box opens it: the picture is
    // shown, and Esc closes it.
    void escCloses()
    {
        Workstation w(data::Driver::Sqlite);
        writePicture(QDir(w.inst.workFolder()).filePath(u"A1x.jpg"_s));
        QWidget report;
        report.show();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        bool shown = false;
        answerModalWindow([&] { lagerko::Slikapk(w.s.settings, u"A1"_s, &report).exec(); },
                [&](QWidget *window) {
                    QCOMPARE(window->objectName(), u"slikapk"_s);
                    shown = !window->findChild<lagerko::SlikaRobe *>()->pixmap().isNull();
                    QTest::keyClick(window, Qt::Key_Escape);
                });
        QVERIFY(shown);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    TestSlikapk t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_slikapk.moc"
