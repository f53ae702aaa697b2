#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

struct UConverter;

namespace exchange {

// An exact code-page conversion for files of outside programs. A character
// the code page lacks is written as "?".
class CodePage {
public:
    // An ICU converter name; throws core::AppError when ICU does not know it.
    explicit CodePage(const char *name);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    static CodePage windows1250() { return CodePage("windows-1250"); }

    QByteArray encode(QStringView text) const;
    // Whether every character of `text` is in the code page.
    bool holds(QStringView text) const;
    QString decode(QByteArrayView bytes) const;

private:
    UConverter *conv_ = nullptr;
};

}  // namespace exchange
