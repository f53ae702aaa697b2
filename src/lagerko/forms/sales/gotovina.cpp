/*
 * Sets up the till's receipt screen on the same base as the fiscal printer's, with its own
 * columns, key hint and hand-over.
 */
#include "lagerko/forms/sales/gotovina.h"

namespace lagerko {

using Field = ReceiptLinesModel::Field;

// Only Kolicina and Pcena are marked editable. No setModal() call is made, so the dialog keeps
// Qt's modeless default and the list behind it stays usable.
Gotovina::Gotovina(Session &s, Receipt receipt, QWidget *parent, TillPauses pauses)
    : ReceiptScreen(s, std::move(receipt),
                    {{Field::Rb, QStringLiteral("Rb")},
                     {Field::Sifrar, QStringLiteral("Sifrar")},
                     {Field::Sifrob, QStringLiteral("Sifra - naziv")},
                     {Field::Kolicina, QStringLiteral("Kolicina"), true},
                     {Field::Pcena, QStringLiteral("Prodajna cena"), true},
                     {Field::Pvrednost, QStringLiteral("Vrednost")}},
                    QStringLiteral("F8 - brisanje stavke"), parent),
      pauses_(pauses)
{
    setObjectName(QStringLiteral("gotovina"));
}

HandOver Gotovina::handOver(const Receipt &r, Pause &pause)
{
    return gotovina(s_, r, pause, pauses_);
}

}  // namespace lagerko
