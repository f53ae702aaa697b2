/*
 * Folds and trims texts for comparison, counts up zero-padded numbers and spells amounts in
 * Serbian words. The spelling cuts the integer part into five groups of three digits and joins,
 * for each, its hundreds, its tens and units, and a group name that agrees with them. The SQL
 * function robno_fold runs searchFolded, and storable runs trimmedRight on bound texts, so
 * changing either alters which stored rows match.
 */
#include "common/core/texts.h"

#include "common/core/apperror.h"

#include <array>

namespace core {

QString searchFolded(QString text)
{
    // The two tables are read by position: Š is third among the capitals and becomes the third
    // small letter, so both must keep the same order and length.
    const QStringView capitals(kFoldedCapitals);
    for (QChar &c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
        else if (const qsizetype at = capitals.indexOf(c); at >= 0)
            c = QChar(kFoldedSmall[at]);
    }
    return text;
}

QString trimmedRight(QString text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    text.truncate(n);
    return text;
}


QString formsif(QStringView text, int width)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    qsizetype end = i;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;

    // Add one on the digits themselves, so no length of counter overflows.
    QString digits = text.mid(i, end - i).toString();
    // Trailing nines turn to 0 and the digit before them goes up: 000199 becomes 000200. With no
    // digit left to raise, a 1 goes in front: 999 becomes 1000, and a text without digits gives 1.
    qsizetype k = digits.size() - 1;
    for (; k >= 0 && digits[k] == u'9'; --k)
        digits[k] = u'0';
    if (k >= 0)
        digits[k] = QChar(digits[k].unicode() + 1);
    else
        digits.prepend(u'1');

    // Old zeros come off before padding, so the width decides the length, not the input: 000123 at
    // width 5 gives 00124.
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == u'0')
        ++lead;
    return digits.mid(lead).rightJustified(width, u'0');
}

QString formdok(QStringView text, int width)
{
    return text.trimmed().toString().leftJustified(width, u' ');
}

namespace {

// Index 0 is the empty word.
constexpr std::array<const char16_t *, 10> kUnits = {
    u"", u"jedan", u"dva", u"tri", u"četiri", u"pet", u"šest", u"sedam", u"osam", u"devet"};
// Stems that "deset" follows; 0 and 1 stay empty because slovima spells those tens without this
// table.
constexpr std::array<const char16_t *, 10> kTensStem = {
    u"", u"", u"dva", u"tri", u"četr", u"pe", u"šez", u"sedam", u"osam", u"deve"};

// The value is also the group's place in the fifteen-character field: group g starts at character
// g * 3.
enum Group { G1, G2, G3, G4, G5 };  // thousands of billions ... units

QString hundreds(int h)
{
    switch (h) {
    case 0: return {};
    case 1: return QStringLiteral("sto");
    case 2: return QStringLiteral("dvestotine");
    case 3:
    case 4: return QString::fromUtf16(kUnits[h]) + QStringLiteral("stotine");
    default: return QString::fromUtf16(kUnits[h]) + QStringLiteral("stotina");
    }
}

QString teen(int u)
{
    switch (u) {
    case 0: return QStringLiteral("deset");
    case 1: return QStringLiteral("jedanaest");
    case 4: return QStringLiteral("četrnaest");
    default: return QString::fromUtf16(kUnits[u]) + QStringLiteral("naest");
    }
}

// G2 and G4 name feminine nouns, so 21 thousand ends in "jedna" and 2 thousand takes "dve".
QString unitWord(Group g, int u)
{
    if (g == G2 || g == G4) {
        if (u == 1)
            return QStringLiteral("jedna");
        if (u == 2)
            return QStringLiteral("dve");
    }
    return QString::fromUtf16(kUnits[u]);
}

QString groupWord(Group g, int t, int u)
{
    const int n = t * 10 + u;
    // Units 2 to 4 take their own form, but not in 12 to 14: 22 gives "hiljade", 12 gives
    // "hiljada".
    const bool few = u >= 2 && u <= 4 && !(n >= 12 && n <= 14);
    switch (g) {
    case G1:
    case G4: return few ? QStringLiteral("hiljade") : QStringLiteral("hiljada");
    case G2:
        if (u == 1)
            return QStringLiteral("milijarda");
        return few ? QStringLiteral("milijarde") : QStringLiteral("milijardi");
    case G3: return u == 1 ? QStringLiteral("milion") : QStringLiteral("miliona");
    case G5: break;
    }
    return {};
}

int digit(QChar c)
{
    // A blank is left padding in the first group that has digits, and counts as 0.
    return c == u' ' ? 0 : c.unicode() - u'0';
}

}  // namespace

QString slovima(const Decimal &amount, Spelling spelling)
{
    if (amount.isZero())
        return QStringLiteral("nula");

    const Decimal size = amount.abs().rounded(2);
    const QString text = size.toString(2);  // "1234.56"
    const qsizetype point = text.indexOf(u'.');
    const QString integer = text.left(point);
    if (integer.size() > 15)
        throw AppError(QStringLiteral("Iznos %1 je prevelik za ispis slovima").arg(amount.toString(2)));

    // 1234.56 leaves three blank groups, then "  1" and "234", and reads "
    // jednahiljadadvestotinetridesetčetiri i 56/100".
    const QString field = integer.rightJustified(15, u' ');
    QString words = QStringLiteral(" ");
    // An amount such as -0.004 rounds to zero and gets no minus.
    if (amount.sign() < 0 && !size.isZero())
        words += QStringLiteral("minus ");
    for (int gi = G1; gi <= G5; ++gi) {
        const Group g = static_cast<Group>(gi);
        const QStringView group = QStringView(field).mid(gi * 3, 3);
        if (group == u"   ")
            continue;
        // An empty billions group still names the billions after a G1.
        if (group == u"000" && g != G2)
            continue;
        const int h = digit(group[0]), t = digit(group[1]), u = digit(group[2]);
        words += hundreds(h);
        if (t == 1)
            words += teen(u);
        else if (t >= 2)
            words += QString::fromUtf16(kTensStem[t]) + QStringLiteral("deset") + unitWord(g, u);
        else
            words += unitWord(g, u);
        words += groupWord(g, t, u);
    }
    words += QStringLiteral(" i ") + text.mid(point + 1) + QStringLiteral("/100");

    // No other letters with diacritics occur in the words above, so two replacements are enough.
    if (spelling == Spelling::Plain)
        words.replace(u'č', u'c').replace(u'š', u's');
    return words;
}

}  // namespace core
