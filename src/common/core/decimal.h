#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>

namespace core {

// Exact fixed-point number for amounts, prices, quantities and percentages.
// Holds nine decimals internally; rounded() and toString(scale) round half
// away from zero at a column's width.
class Decimal {
public:
    static constexpr int kScale = 9;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : raw_(static_cast<__int128>(v) * kOne) {}  // NOLINT: implicit on purpose
    constexpr Decimal(long long v) : raw_(static_cast<__int128>(v) * kOne) {}  // NOLINT

    // Accepts "-12.345", "12,345", " 7 ", "" (zero). Sets *ok to false on bad text.
    static Decimal fromString(QStringView text, bool *ok = nullptr);
    // From a database value (text at high precision, an integer, or null).
    static Decimal fromVariant(const QVariant &v, bool *ok = nullptr);
    static constexpr Decimal fromRaw(__int128 raw) { Decimal d; d.raw_ = raw; return d; }

    constexpr __int128 raw() const { return raw_; }

    Decimal rounded(int scale) const;
    Decimal truncated(int scale) const;
    // Fixed number of decimals, point as separator: "1234.50".
    QString toString(int scale) const;
    // As few decimals as the value needs: "1234.5".
    QString toString() const;
    // A bindable value for a NUMERIC column of this scale.
    QVariant toVariant(int scale) const { return toString(scale); }
    long long toLongLong() const;  // integer part, toward zero
    double toDouble() const;       // for charts only, never for money

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr int sign() const { return raw_ > 0 ? 1 : (raw_ < 0 ? -1 : 0); }
    constexpr Decimal abs() const { return fromRaw(raw_ < 0 ? -raw_ : raw_); }

    constexpr Decimal operator-() const { return fromRaw(-raw_); }
    constexpr Decimal &operator+=(Decimal o) { raw_ += o.raw_; return *this; }
    constexpr Decimal &operator-=(Decimal o) { raw_ -= o.raw_; return *this; }
    Decimal &operator*=(Decimal o);
    Decimal &operator/=(Decimal o);  // throws std::domain_error on zero

    friend constexpr Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return a -= b; }
    friend Decimal operator*(Decimal a, Decimal b) { return a *= b; }
    friend Decimal operator/(Decimal a, Decimal b) { return a /= b; }
    friend constexpr bool operator==(Decimal a, Decimal b) { return a.raw_ == b.raw_; }
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b) { return a.raw_ <=> b.raw_; }

private:
    static constexpr __int128 kOne = 1'000'000'000;
    __int128 raw_ = 0;
};

}  // namespace core

Q_DECLARE_METATYPE(core::Decimal)
