/*
 * Tries each language in order of preference, in both folders, and installs the first catalog that
 * loads. The translator belongs to the application and so lives as long as it does.
 */
#include "common/app/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

bool installQtTranslation(QCoreApplication &app)
{
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const char *language : {"sr_Latn", "sr", "hr"}) {
        for (const QString &folder : folders) {
            auto *translator = new QTranslator(&app);
            // qt_XX gathers Qt's modules; qtbase_XX alone where only it is installed
            for (const char *catalog : {"qt_", "qtbase_"}) {
                // The "-" delimiter stops load() from shortening names at "_": by default a
                // missing qt_sr_Latn would fall back to qt_sr, hiding which language was found.
                if (translator->load(QString::fromLatin1(catalog) + QString::fromLatin1(language), folder,
                                     QStringLiteral("-"))) {
                    app.installTranslator(translator);
                    return true;
                }
            }
            delete translator;
        }
    }
    return false;
}

}  // namespace app
