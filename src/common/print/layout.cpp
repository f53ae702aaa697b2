/*
 * Turns a Mustache HTML template, the rows of a print and its named values into finished HTML.
 * Building a Layout reads the template and, recursively, the parts it names, so a missing or
 * circular part fails before rendering starts and render opens no file. Rendering converts the Qt
 * values to mustache data, adds the number sections and the row list, and looks parts up through
 * its own context. The layouts folder is shared state behind a mutex; changing it affects only
 * what is loaded afterwards.
 */
#include "common/print/layout.h"

#include "common/core/amountformat.h"
#include "common/core/apperror.h"
#include "common/core/dates.h"
#include "common/core/decimal.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <kainjow/mustache.hpp>

namespace print {
namespace {

namespace mu = kainjow::mustache;

QMutex folderMutex;
QString layoutsFolder;  // empty: beside the program

// Accepts only ASCII letters, digits, underscore and hyphen, so a name with a dot or a slash
// cannot lead out of the layouts folder.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-';
    });
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

mu::data toData(const QVariant &v);

mu::data toObject(const QVariantMap &map)
{
    mu::data object{mu::data::type::object};
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.set(utf8(it.key()), toData(it.value()));
    return object;
}

mu::data toData(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return mu::data{std::string()};  // empty, and hides a value of the same name
    // Decimal and Rows are compared by meta type before the switch, because only Qt's built-in
    // types have ids that can be case labels. The Decimal keeps its plain digits here; grouping is
    // left to numberFormat.
    if (v.metaType() == QMetaType::fromType<core::Decimal>())
        return mu::data{utf8(v.value<core::Decimal>().toString())};
    if (v.metaType() == QMetaType::fromType<Rows>()) {  // lines under a row
        mu::data list{mu::data::type::list};
        for (const QVariantMap &row : v.value<Rows>())
            list.push_back(toObject(row));
        return list;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return mu::data{v.toBool()};
    case QMetaType::QDate:
        return mu::data{utf8(core::toScreen(v.toDate()))};
    case QMetaType::QVariantMap:
        return toObject(v.toMap());
    case QMetaType::QVariantList: {
        mu::data list{mu::data::type::list};
        for (const QVariant &item : v.toList())
            list.push_back(toData(item));
        return list;
    }
    default:
        return mu::data{utf8(v.toString())};
    }
}

// {{#brojN}}...{{/brojN}}: what the section renders to, as a number with N
// decimals; text that is not a number stays as it is.
mu::data numberFormat(int scale)
{
    // The section is rendered first and parsed afterwards, so it may hold tags; at scale 2, a
    // field that shows 1234.5 comes out as 1,234.50.
    return mu::data{mu::lambda2{[scale](const std::string &text, const mu::renderer &render) {
        const std::string shown = render(text);
        bool ok = false;
        const core::Decimal d = core::Decimal::fromString(QString::fromStdString(shown), &ok);
        return ok ? utf8(core::withThousands(d, scale)) : shown;
    }}};
}

// The values, and the parts of the layout for {{> name}}: a part comes
// only from its file, never from a value of the same name.
class LayoutContext : public mu::context<std::string> {
public:
    LayoutContext(const mu::data *values, const std::map<std::string, mu::data> &parts)
        : mu::context<std::string>(values), parts_(parts)
    {
    }
    const mu::data *get_partial(const std::string &name) const override
    {
        const auto it = parts_.find(name);
        return it == parts_.end() ? nullptr : &it->second;
    }

private:
    // Held by reference, so the map must outlive the context; in render both are locals and the
    // map is declared first.
    const std::map<std::string, mu::data> &parts_;
};

QString readText(const QString &path, const QString &what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::AppError(QStringLiteral("Ne moze da se procita %1 %2: %3").arg(what, QDir::toNativeSeparators(path), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// The parts that `html` names, and the parts they name, from `folder`,
// each once. `within` holds the parts being read, so one that names
// itself, directly or through another, is refused.
void readParts(const QString &html, const QString &folder, QHash<QString, QString> &parts, QStringList &within)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{>\\s*([^}\\s]*)\\s*\\}\\}"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QString name = it.next().captured(1);
        // Tested before the check below: a part being read is already in `parts`, so a circular
        // reference would otherwise be skipped in silence. With a naming b and b naming a,
        // `within` holds both when a turns up again.
        if (within.contains(name))
            throw core::AppError(QStringLiteral("Deo izgleda stampe %1 ukljucuje sam sebe").arg(name));
        if (parts.contains(name))
            continue;
        if (!isPlainName(name))
            throw core::AppError(QStringLiteral("Neispravno ime dela izgleda stampe: %1").arg(name));
        const QString text = readText(QDir(folder).filePath(u'_' + name + QStringLiteral(".html")), QStringLiteral("deo izgleda stampe"));
        parts.insert(name, text);
        within.append(name);
        readParts(text, folder, parts, within);
        // Taken off once its own parts are read, so two parts may both name a third without being
        // taken for a circle.
        within.removeLast();
    }
}

}  // namespace

Layout::Layout(QString name, QString html) : name_(std::move(name)), html_(std::move(html))
{
    QStringList within;
    readParts(html_, folder(), parts_, within);
}

Layout Layout::load(const QString &name)
{
    if (!isPlainName(name))
        throw core::AppError(QStringLiteral("Neispravno ime izgleda stampe: %1").arg(name));
    return Layout(name, readText(QDir(folder()).filePath(name + QStringLiteral(".html")), QStringLiteral("izgled stampe")));
}

Layout Layout::fromText(const QString &name, const QString &html)
{
    return Layout(name, html);
}

QString Layout::render(const Rows &rows, const QVariantMap &values) const
{
    mu::mustache tmpl{utf8(html_)};
    if (!tmpl.is_valid())
        throw core::AppError(QStringLiteral("Izgled stampe %1 nije ispravan: %2")
                                 .arg(name_, QString::fromStdString(tmpl.error_message())));
    mu::data top = toObject(values);
    // Set after the caller's values, so broj0 to broj9, and redovi below, replace any value of
    // those names.
    for (int scale = 0; scale <= 9; ++scale)
        top.set("broj" + std::to_string(scale), numberFormat(scale));
    mu::data list{mu::data::type::list};
    for (const QVariantMap &row : rows)
        list.push_back(toObject(row));
    top.set("redovi", list);
    std::map<std::string, mu::data> parts;
    for (auto it = parts_.cbegin(); it != parts_.cend(); ++it)
        parts.emplace(utf8(it.key()), mu::data{utf8(it.value())});
    LayoutContext context(&top, parts);
    const std::string html = tmpl.render(context);
    // Checked a second time, because the first check covers only the parsing of the layout itself
    // and rendering can leave an error too.
    if (!tmpl.is_valid())
        throw core::AppError(QStringLiteral("Izgled stampe %1 nije ispravan: %2")
                                 .arg(name_, QString::fromStdString(tmpl.error_message())));
    return QString::fromStdString(html);
}

bool Layout::landscape() const
{
    // The pattern wants name before content, both in double quotes, and is tried only on the
    // layout's own text, not on its parts.
    static const QRegularExpression meta(QStringLiteral("<meta\\s+name=\"orientation\"\\s+content=\"landscape\""),
                                         QRegularExpression::CaseInsensitiveOption);
    return meta.match(html_).hasMatch();
}

QString Layout::folder()
{
    // The copy to return is made before the lock is released, so another thread calling setFolder
    // cannot change it midway.
    QMutexLocker lock(&folderMutex);
    if (!layoutsFolder.isEmpty())
        return layoutsFolder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("layouts"));
}

void Layout::setFolder(const QString &folder)
{
    QMutexLocker lock(&folderMutex);
    layoutsFolder = folder;
}

}  // namespace print
