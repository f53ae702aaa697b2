#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace print {

// The rows a print runs over: each row's fields by name.
using Rows = QList<QVariantMap>;

// A print layout: a Mustache HTML template in the file layouts/<name>.html
// beside the program. It renders over the rows its print hands it and the
// values it may read by name (the program's public variables and the
// print's own totals):
//
//   {{firma}}                       a value, HTML-escaped ({{{x}}} unescaped)
//   {{#redovi}} ... {{/redovi}}     once per row; inside, a row's fields
//                                   come before the values of the same name
//   {{^redovi}} ... {{/redovi}}     when there are no rows
//   {{#broj2}}{{rangk}}{{/broj2}}   a number with thousands and 2 decimals,
//                                   "1,234.50" (broj0 to broj9)
//
//   {{> firma}}                     the part layouts/_firma.html, which
//                                   several layouts share, in its place
//
// Field and value kinds: a text; a QDate, shown dd.mm.yyyy; a core::Decimal
// or an integer, shown as its digits (wrap it in brojN to format it); a bool,
// for {{#x}} and {{^x}}; a list of maps, a section of its own; a null value,
// shown empty.
class Layout {
public:
    // The layout `name` from the layouts folder, with the parts it names.
    // Throws core::AppError when the name is not a plain one, the file or a
    // part cannot be read, or a part names itself.
    static Layout load(const QString &name);
    // A layout from text, named for its messages; its parts from the layouts folder.
    static Layout fromText(const QString &name, const QString &html);

    const QString &name() const { return name_; }
    // A layout too wide for an upright page says so in its head:
    // <meta name="orientation" content="landscape">; it prints across A4.
    bool landscape() const;
    // The HTML of the print; throws core::AppError when the template fails.
    QString render(const Rows &rows, const QVariantMap &values) const;

    // The folder of the layouts: layouts/ beside the program unless set.
    static QString folder();
    static void setFolder(const QString &folder);

private:
    Layout(QString name, QString html);

    QString name_;
    QString html_;
    QHash<QString, QString> parts_;  // by the name the layout gives them
};

}  // namespace print
