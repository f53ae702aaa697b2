/*
 * Converts text between UTF-16 and one code page through an ICU converter that the object keeps
 * open for its lifetime. Each conversion resets its direction first, so nothing carries over from
 * an earlier call.
 */
#include "common/exchange/codepage.h"

#include "common/core/apperror.h"

#include <unicode/ucnv.h>

namespace exchange {

CodePage::CodePage(const char *name)
{
    UErrorCode err = U_ZERO_ERROR;
    conv_ = ucnv_open(name, &err);
    if (U_SUCCESS(err))
        ucnv_setSubstChars(conv_, "?", 1, &err);
    // Reached when either the opening or the setting of "?" failed. The destructor does not run
    // for a constructor that throws, so an opened converter is closed here.
    if (U_FAILURE(err)) {
        if (conv_)
            ucnv_close(conv_);
        conv_ = nullptr;
        throw core::AppError(QStringLiteral("Nepoznata kodna strana %1").arg(QString::fromLatin1(name)));
    }
}

CodePage::~CodePage()
{
    if (conv_)
        ucnv_close(conv_);
}

QByteArray CodePage::encode(QStringView text) const
{
    if (text.isEmpty())
        return {};
    // The method is const but the converter's state changes, so one object must not be used by two
    // threads at once.
    ucnv_resetFromUnicode(conv_);
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    const auto len = static_cast<int32_t>(text.size());
    // Room for the worst case, cut to the real length n afterwards.
    QByteArray out(UCNV_GET_MAX_BYTES_FOR_STRING(len, ucnv_getMaxCharSize(conv_)), Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(conv_, out.data(), static_cast<int32_t>(out.size()), src, len, &err);
    if (U_FAILURE(err))
        throw core::AppError(QStringLiteral("Tekst se ne moze prevesti u kodnu stranu: %1").arg(QString::fromLatin1(u_errorName(err))));
    out.truncate(n);
    return out;
}

QString CodePage::decode(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return {};
    ucnv_resetToUnicode(conv_);
    const auto len = static_cast<int32_t>(bytes.size());
    QString out(len * 2, Qt::Uninitialized);  // a byte gives at most one UTF-16 pair
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv_, reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()),
                                    bytes.data(), len, &err);
    if (U_FAILURE(err))
        throw core::AppError(QStringLiteral("Tekst se ne moze procitati iz kodne strane: %1").arg(QString::fromLatin1(u_errorName(err))));
    out.truncate(n);
    return out;
}

// A "?" in the text itself comes back equal and so counts as held.
bool CodePage::holds(QStringView text) const
{
    // A character the page lacks comes back as "?", which differs from it.
    return decode(encode(text)) == text;
}

}  // namespace exchange
