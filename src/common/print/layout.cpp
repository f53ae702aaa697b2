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

#include <kainjow/mustache.hpp>

namespace print {
namespace {

namespace mu = kainjow::mustache;

QMutex folderMutex;
QString layoutsFolder;  // empty: beside the program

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
    return mu::data{mu::lambda2{[scale](const std::string &text, const mu::renderer &render) {
        const std::string shown = render(text);
        bool ok = false;
        const core::Decimal d = core::Decimal::fromString(QString::fromStdString(shown), &ok);
        return ok ? utf8(core::withThousands(d, scale)) : shown;
    }}};
}

}  // namespace

Layout::Layout(QString name, QString html) : name_(std::move(name)), html_(std::move(html)) {}

Layout Layout::load(const QString &name)
{
    if (!isPlainName(name))
        throw core::AppError(QStringLiteral("Neispravno ime izgleda stampe: %1").arg(name));
    const QString path = QDir(folder()).filePath(name + QStringLiteral(".html"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::AppError(QStringLiteral("Ne moze da se procita izgled stampe %1: %2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    return Layout(name, QString::fromUtf8(file.readAll()));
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
    for (int scale = 0; scale <= 9; ++scale)
        top.set("broj" + std::to_string(scale), numberFormat(scale));
    mu::data list{mu::data::type::list};
    for (const QVariantMap &row : rows)
        list.push_back(toObject(row));
    top.set("redovi", list);
    const std::string html = tmpl.render(top);
    if (!tmpl.is_valid())
        throw core::AppError(QStringLiteral("Izgled stampe %1 nije ispravan: %2")
                                 .arg(name_, QString::fromStdString(tmpl.error_message())));
    return QString::fromStdString(html);
}

QString Layout::folder()
{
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
