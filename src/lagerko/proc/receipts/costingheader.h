#pragma once

#include "lagerko/proc/receipts/pricechain.h"

#include <QDate>
#include <QString>

#include <array>
#include <initializer_list>

namespace lagerko {

// The supplier's invoice split into VAT classes (header of zagkalk). The
// domestic entry uses the z-group, whose 8 and 18 hold the 10 and 20 %
// classes; the import entry the i-group at 0, 5, 8 and 18 %.
enum class ClassBox {
    zo0, zo5, zo8, zo18, zp5, zp8, zp18, zto0, zto18, ztp18,
    io0, io5, io8, io18, ip5, ip8, ip18, ito0, ito18, itp18,
};
inline constexpr int kClassBoxes = 20;

// The header field of a class box: "zo0" ... "itp18".
QString classField(ClassBox b);

// The header page of a costing while it is entered: what the save writes
// into zagkalk. Each entry form holds its own.
struct CostingHeader {
    CostingKind kind = CostingKind::Domestic;
    QString magacin;  // fixed while the costing is open
    QString brdok;
    QString uvoz;     // "N" domestic, "D" import, as stored for the older entry
    QDate datum, valuta, datrac;
    QString kupdob, nazdob;  // the supplier
    QString brdoki;          // "Po dokumentu:"
    Decimal euro, dolar, carinski;
    std::array<Decimal, kClassBoxes> iznosi{};
    Decimal dobavljac;  // "Iznos fakture:"
    Decimal zavisni;    // "Ukupno zavisni troskovi:"
    int zakljucan = 0;
    int knjizen = 0;

    Decimal amount(ClassBox b) const { return iznosi[static_cast<int>(b)]; }
    Decimal sum(std::initializer_list<ClassBox> boxes) const;
    // Leaving a class box: a base proposes its VAT (5, 10 and 20 % in the
    // z-group, 5, 8 and 18 % in the i-group), which can then be typed over;
    // the invoice amount and the dependent costs are summed again.
    void leaveClassBox(ClassBox b, Decimal value);
    void sumClasses();
    // "PDV:", the VAT of every class.
    Decimal pdv() const;
    // "Koef.ZT:", always worked out from this costing's own amounts.
    Decimal uvecanje() const { return dependentCostCoefficient(dobavljac, zavisni); }
};

}  // namespace lagerko
