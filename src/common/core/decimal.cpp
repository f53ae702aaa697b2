/*
 * Keeps the arithmetic, parsing and printing of a fixed-point number stored as one 128-bit count
 * of billionths, so 1.5 is 1500000000. Text comes in through fromString, half-away rounding is
 * done by divRound, and both toString forms print what rounded leaves. Bad text yields zero, which
 * only *ok tells from a real zero.
 */
#include "common/core/decimal.h"

#include <stdexcept>

namespace core {
namespace {

constexpr __int128 pow10(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// num / den rounded half away from zero; den > 0.
__int128 divRound(__int128 num, __int128 den)
{
    // The sign comes off first because / and % truncate toward zero: -25 over 10 becomes 25,
    // quotient 2, remainder 5, which doubled reaches 10, so the result is -3.
    const bool neg = num < 0;
    const __int128 a = neg ? -num : num;
    __int128 q = a / den;
    if ((a % den) * 2 >= den)
        ++q;
    return neg ? -q : q;
}

}  // namespace

Decimal Decimal::fromString(QStringView text, bool *ok)
{
    const QStringView t = text.trimmed();
    bool good = true;
    __int128 intPart = 0, frac = 0;
    int fracDigits = 0;
    bool neg = false, seenPoint = false, seenDigit = false;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        neg = t[i] == u'-';
        ++i;
    }
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit() also accepts digits of other scripts, for which subtracting u'0' would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            const int d = c.unicode() - u'0';
            if (!seenPoint) {
                intPart = intPart * 10 + d;
                // Keeps intPart * kOne at 10^36 or less, inside 128 bits, and stops long input
                // before the next step could overflow.
                if (intPart > pow10(27)) { good = false; break; }
            } else if (fracDigits < kScale + 1) {
                frac = frac * 10 + d;
                ++fracDigits;
            }
        } else if ((c == u'.' || c == u',') && !seenPoint) {
            seenPoint = true;
        } else {
            good = false;
            break;
        }
    }
    // An empty text or a lone sign counts as zero; a lone point is refused.
    if (!seenDigit && !t.isEmpty() && !(t.size() == 1 && (t[0] == u'-' || t[0] == u'+')))
        good = false;
    if (ok)
        *ok = good;
    if (!good)
        return {};
    __int128 raw = intPart * kOne;
    // 0.0000000005 leaves frac 5 with ten digits, and divRound makes it one raw unit. The tenth
    // digit alone decides the rounding, so later ones are dropped.
    if (fracDigits > kScale)
        raw += divRound(frac, 10);  // one guard digit, rounded away
    else
        raw += frac * pow10(kScale - fracDigits);
    return fromRaw(neg ? -raw : raw);
}

Decimal Decimal::fromVariant(const QVariant &v, bool *ok)
{
    if (ok)
        *ok = true;
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Decimal(v.toLongLong());
    case QMetaType::Double:
        // Engines without a decimal type hand back doubles: fifteen significant
        // digits are exact for every column width used here.
        return fromString(QString::number(v.toDouble(), 'g', 15), ok);
    default:
        if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>();
        return fromString(v.toString(), ok);
    }
}

Decimal Decimal::rounded(int scale) const
{
    if (scale >= kScale)
        return *this;
    // For scale 2 the unit is 10^7: 1.005 is 100.5 units, which rounds to 101, or 1.01.
    const __int128 unit = pow10(kScale - scale);
    return fromRaw(divRound(raw_, unit) * unit);
}

Decimal Decimal::truncated(int scale) const
{
    if (scale >= kScale)
        return *this;
    const __int128 unit = pow10(kScale - scale);
    return fromRaw(raw_ / unit * unit);
}

QString Decimal::toString(int scale) const
{
    // Rounding before the split lets a carry reach the integer part (9.999 at scale 2 prints
    // 10.00), and the sign is that of the result, so -0.004 prints 0.00.
    const Decimal r = rounded(scale);
    __int128 a = r.raw_ < 0 ? -r.raw_ : r.raw_;
    const __int128 ip = a / kOne;
    const __int128 fp = a % kOne;
    QString digits;
    __int128 x = ip;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(x % 10)));
        x /= 10;
    } while (x > 0);
    QString out = r.raw_ < 0 ? QStringLiteral("-") + digits : digits;
    if (scale > 0) {
        out += u'.';
        __int128 f = fp / pow10(kScale - std::min(scale, kScale));
        QString fd;
        // Counting digits instead of stopping at zero keeps leading zeros: 1.05 at scale 2 has f =
        // 5 and prints 05.
        for (int i = 0; i < std::min(scale, kScale); ++i) {
            fd.prepend(QChar(u'0' + static_cast<int>(f % 10)));
            f /= 10;
        }
        out += fd;
        for (int i = kScale; i < scale; ++i)
            out += u'0';
    }
    return out;
}

QString Decimal::toString() const
{
    QString s = toString(kScale);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

long long Decimal::toLongLong() const
{
    return static_cast<long long>(raw_ / kOne);
}

double Decimal::toDouble() const
{
    return static_cast<double>(raw_) / static_cast<double>(kOne);
}

// Both a1 and a0 carry the sign of raw_, so the two products agree in sign and rounding the second
// alone rounds the whole.
Decimal &Decimal::operator*=(Decimal o)
{
    // (a1*S + a0) * b / S = a1*b + a0*b/S, which stays inside 128 bits.
    const __int128 a1 = raw_ / kOne;
    const __int128 a0 = raw_ % kOne;
    raw_ = a1 * o.raw_ + divRound(a0 * o.raw_, kOne);
    return *this;
}

Decimal &Decimal::operator/=(Decimal o)
{
    if (o.raw_ == 0)
        throw std::domain_error("division by zero");
    // Scaling first keeps nine decimals: 2 / 3 gives 666666667 raw. divRound needs a positive
    // divisor, so for a negative one both signs flip.
    const __int128 num = raw_ * kOne;
    raw_ = o.raw_ < 0 ? divRound(-num, -o.raw_) : divRound(num, o.raw_);
    return *this;
}

}  // namespace core
