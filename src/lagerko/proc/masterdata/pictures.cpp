/*
 * Turns article codes into picture file names, finds those files in the configured folders, and
 * marks each roba row by whether its small picture exists. The article lookups share
 * slikaFileName, whose empty result means that the code names no file and nothing is searched. The
 * bulk run nemaslike goes in three stages: it reads the articles, looks for their pictures in
 * memory, then writes the marks that changed in one unit.
 */
#include "lagerko/proc/masterdata/pictures.h"

#include "common/appcore/folderindex.h"
#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/unitofwork.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>
#include <QSqlQuery>

namespace lagerko {
namespace {

const QString kLogo = QStringLiteral("dravokest.jpg");

// The file `name` in the folder of the setting `folder`, when both are given and the file is there.
QString existing(const Settings &settings, const QString &folder, const QString &name)
{
    // An empty name must stop here: filePath would then give the folder itself, which exists, and
    // the folder would pass for a picture.
    if (name.isEmpty() || folder.trimmed().isEmpty())
        return {};
    const QString path = QDir(settings.folder(folder)).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace

QString slikaFileName(const QString &sifrob, const QString &suffix)
{
    // Only trailing blanks go, so a leading blank stays part of the name: "12 " with "x.jpg" gives
    // "12x.jpg".
    const QString code = core::trimmedRight(sifrob);
    // Two dots are refused anywhere in the code, so "A..1" has no picture name either.
    if (code.trimmed().isEmpty() || code.contains(QStringLiteral("..")))
        return {};
    for (const QChar c : code)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            return {};
    return code + suffix;
}

QString malaSlika(const Settings &settings, const QString &sifrob)
{
    const QString name = slikaFileName(sifrob, QStringLiteral("x.jpg"));
    return name.isEmpty() ? QString() : settings.locate(name);
}

QString slikaIliLogo(const Settings &settings, const QString &sifrob)
{
    const QString picture = malaSlika(settings, sifrob);
    return picture.isEmpty() ? settings.locate(kLogo) : picture;
}

QString velikaSlika(const Settings &settings, const QString &sifrob)
{
    return existing(settings, settings.slike, slikaFileName(sifrob, QStringLiteral(".jpg")));
}

QString numerisanaSlika(const Settings &settings, const QString &sifrob, int broj)
{
    // Two digits is the least width, padded with zeros: 3 gives "-03.jpg" and 100 gives
    // "-100.jpg".
    const QString suffix = QStringLiteral("-%1.jpg").arg(broj, 2, 10, QLatin1Char('0'));
    return existing(settings, settings.slikeo, slikaFileName(sifrob, suffix));
}

std::optional<TableRows> nemaslike(Session &s, const QString &tag, const std::function<void(const QString &)> &tested)
{
    data::Database &db = s.db();
    struct Article {
        qint64 id;
        QString sifrob, slika;
    };
    QList<Article> articles;
    // The order set here carries through to the result, since articles and the returned rows are
    // filled in the order read.
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, sifrob, slika FROM roba ORDER BY ") + db.orderBy(u"roba", tag));
    const std::vector<int> col = data::columnIndexes(q, {QStringLiteral("id"), QStringLiteral("sifrob"), QStringLiteral("slika")});
    while (q.next())
        articles.append({q.value(col[0]).toLongLong(), q.value(col[1]).toString(), q.value(col[2]).toString()});

    // The folders are searched before the unit opens: no rows are held
    // meanwhile. Each folder is listed once, not once per article.
    QList<app::FolderIndex> folders;
    for (const QString &f : s.settings.locateFolders())
        folders.append(app::FolderIndex(f));
    const auto hasPicture = [&](const QString &sifrob) {
        const QString name = slikaFileName(sifrob, QStringLiteral("x.jpg"));
        return !name.isEmpty()
               && std::any_of(folders.cbegin(), folders.cend(), [&](const app::FolderIndex &f) { return !f.find(name).isEmpty(); });
    };
    TableRows without{{QStringLiteral("sifrob")}, {}};
    QList<std::pair<qint64, QString>> changed;
    for (const Article &a : articles) {
        if (tested)
            tested(a.sifrob);
        // A slika that is empty differs from both marks, so such a row is written in either case;
        // a row that already holds the right mark costs no UPDATE.
        const QString mark = hasPicture(a.sifrob) ? QStringLiteral("D") : QStringLiteral("N");
        if (mark != a.slika)
            changed.append({a.id, mark});
        // The list takes the article whether or not its mark changed.
        if (mark == u"N")
            without.rows.append({a.sifrob});
    }
    UnitOfWork uow = pripremi(s);
    // The changes are complete before the unit opens, so a repeated run of this body writes the
    // same marks again.
    const bool marked = uow && uow.retrying([&] {
        for (const auto &[id, mark] : changed)
            db.exec(QStringLiteral("UPDATE roba SET slika = ? WHERE id = ?"), {mark, id});
    });
    // Without a finished write the list is dropped too, so a caller never gets codes whose marks
    // were not stored.
    if (!marked || !upisi(uow))
        return std::nullopt;
    return without;
}

}  // namespace lagerko
