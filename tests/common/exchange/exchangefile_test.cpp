/*
 * Checks two helpers of the exchange code: one writes a named file into a folder and reports
 * whether it did so, the other escapes text for XML. The file test runs one name through keeping
 * and replacing in a temporary folder, then through the refusals, so its steps build on each
 * other.
 */
#include "common/core/apperror.h"
#include "common/exchange/exchangefile.h"
#include "common/exchange/xmltext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using exchange::Existing;
using exchange::writeExchangeFile;

namespace {

QByteArray readAll(const QString &path)
{
    // A file that cannot be opened yields a marker text, so a comparison fails visibly instead of
    // matching an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(ExchangeFile, ReplacesOrKeepsWhatIsThereAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ABC_0123.dbf"));
    EXPECT_TRUE(writeExchangeFile(dir.path(), QStringLiteral("ABC_0123.dbf"), "prvi", Existing::Keep));
    // False means the old file stayed, which the unchanged content below confirms.
    EXPECT_FALSE(writeExchangeFile(dir.path(), QStringLiteral("ABC_0123.dbf"), "drugi", Existing::Keep));
    EXPECT_EQ(readAll(file), QByteArray("prvi"));
    EXPECT_TRUE(writeExchangeFile(dir.path(), QStringLiteral("ABC_0123.dbf"), "treci"));
    EXPECT_EQ(readAll(file), QByteArray("treci"));
    // Hidden files are listed too, so a leftover under a dotted name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ABC_0123.dbf")});

    for (const Existing e : {Existing::Replace, Existing::Keep}) {
        EXPECT_THROW(writeExchangeFile(dir.filePath(QStringLiteral("nema")), QStringLiteral("a.txt"), "x", e),
                     core::AppError);
        // A name that leads out of the folder is refused in both modes.
        EXPECT_THROW(writeExchangeFile(dir.path(), QStringLiteral("../a.txt"), "x", e), core::AppError);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("../a.txt"))));
}

TEST(XmlText, EscapesTheFiveEntitiesAndNothingElse)
{
    // The letters beyond ASCII must come through unchanged.
    EXPECT_EQ(exchange::xmlEscaped(u"<a href=\"x\">Tom & Jerry's</a> čš"),
              QString::fromUtf8("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt; čš"));
    EXPECT_EQ(exchange::xmlAttribute(u"Des", u"A&\"B\""), QStringLiteral("Des=\"A&amp;&quot;B&quot;\""));
}
