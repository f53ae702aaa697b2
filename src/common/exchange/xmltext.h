#pragma once

#include <QString>
#include <QStringView>

namespace exchange {

// Text for XML files written line by line: the five predefined entities
// (& < > " ') in place of their characters, so element text and attribute
// values read back as written.
QString xmlEscaped(QStringView text);

// name="value", the value escaped.
QString xmlAttribute(QStringView name, QStringView value);

}  // namespace exchange
