#pragma once

#include "common/core/decimal.h"

#include <QString>
#include <QStringView>

namespace core {

// The next number after the one in `text`, left-padded with "0" to `width`:
// formsif(u"000123", 6) is "000124". Only the leading digits count (after
// leading blanks); a text without them counts as 0. A result longer than the
// width comes back whole.
// The text without its trailing blanks (how fixed-width texts are stored and compared).
QString trimmedRight(QString text);

QString formsif(QStringView text, int width);

// The trimmed text right-padded with blanks to `width`; a longer one whole.
QString formdok(QStringView text, int width);

// The capitals that searches fold beyond A to Z, and their small letters.
inline constexpr char16_t kFoldedCapitals[] = u"ČĆŠŽĐ";
inline constexpr char16_t kFoldedSmall[] = u"čćšžđ";
// The text as searches compare it: A to Z and Č Ć Š Ž Đ as small letters,
// every other character as it stands; both engines fold a column the same
// way (data::Dialect::folded), so "FILTER U" finds "Filter ulja" and "ŠRAF"
// finds "Šraf".
QString searchFolded(QString text);

// Diacritics: the trade program's prints (č, š). Plain: the workshop's, with
// c and s in their place; the words are otherwise the same.
enum class Spelling { Diacritics, Plain };

// The amount in Serbian words for prints: a blank, the integer part in words
// written together, " i ", the hundredths as two digits and "/100";
// " dvestotinečetrdesetpet i 50/100" for 245.50, "nula" for exactly 0.
// The amount is first rounded to hundredths (half away from zero), so 0.995
// reads as 1 and 00/100. A negative amount reads " minus" followed by the
// words of its size. Throws AppError when the integer part has more than
// fifteen digits.
QString slovima(const Decimal &amount, Spelling spelling = Spelling::Diacritics);

}  // namespace core
