#include "common/app/translation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    // Qt's own buttons and the print preview's actions speak the users'
    // language once the translation is installed (the command that installs
    // the packages installs Qt's translations too).
    void qtTextsAreTranslated()
    {
        QDialogButtonBox english(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), u"Cancel"_s);

        QVERIFY(app::installQtTranslation(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), u"Odustani"_s);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(u'&'), u"Da"_s);
        QCOMPARE(box.button(QDialogButtonBox::No)->text().remove(u'&'), u"Ne"_s);
        QVERIFY(QCoreApplication::translate("QPrintPreviewDialog", "Print") != u"Print"_s);
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
