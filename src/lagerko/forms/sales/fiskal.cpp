/*
 * Sets up the modal receipt screen for the fiscal printer; ReceiptScreen does the common work and
 * calls on handOver() for the step that differs.
 */
#include "lagerko/forms/sales/fiskal.h"

namespace lagerko {

using Field = ReceiptLinesModel::Field;

// The columns marked true are the ones the user may edit. The receipt is moved into the base
// class, so the parameter must not be used afterwards.
Fiskal::Fiskal(Session &s, Receipt receipt, QWidget *parent, FiscalPauses pauses)
    : ReceiptScreen(s, std::move(receipt),
                    {{Field::Rb, QStringLiteral("Rb")},
                     {Field::Sifrob, QStringLiteral("Sifra ")},
                     {Field::Naziv, QStringLiteral("Naziv"), true},
                     {Field::Kolicina, QStringLiteral("Kolicina"), true},
                     {Field::Pcena, QStringLiteral("Prodajna cena"), true},
                     {Field::Pvrednost, QStringLiteral("Vrednost")}},
                    {}, parent),
      pauses_(pauses)
{
    setObjectName(QStringLiteral("fiskal"));
    setModal(true);
}

HandOver Fiskal::handOver(const Receipt &r, Pause &pause)
{
    return fiskal(s_, r, pause, pauses_);
}

}  // namespace lagerko
