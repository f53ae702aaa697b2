/*
 * Escapes text in one pass over its characters, so the ampersand of an inserted entity is not
 * escaped again; xmlAttribute escapes the value but not the name, which must already be a valid
 * one.
 */
#include "common/exchange/xmltext.h"

namespace exchange {

QString xmlEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

QString xmlAttribute(QStringView name, QStringView value)
{
    return name.toString() + QStringLiteral("=\"") + xmlEscaped(value) + u'"';
}

}  // namespace exchange
