#pragma once

#include "common/ui/documententrydescription.h"
#include "common/ui/field.h"
#include "lagerko/proc/session.h"

#include <QVariantMap>

#include <functional>

namespace ui {
class BoxPanel;
}

namespace lagerko {

// The code boxes the document entries share, each with the boxes that show
// what its look-up finds (see ui::Field::find).

// A number box of `digits` digits and `scale` decimals (0 digits: the
// field's own); `shown`: shown only, never typed into.
ui::Field numberField(const QString &name, const QString &caption, int digits, int scale, bool shown = false);
// The same, below zero too.
ui::Field signedNumberField(const QString &name, const QString &caption, int digits, int scale);
// A text shown only, `width` characters wide (0: the field's width).
ui::Field shownTextField(const QString &name, const QString &caption, int width = 0);

// "Sifra komitenta:" (F1: komitenti) with the partner's name, address and
// place below it (nazdob, adresa, mesto). Found, the partner is in the
// partner publics. An empty box clears the partner, or keeps it (`emptyKeeps`).
QList<ui::Field> partnerFields(Session &s, bool emptyKeeps = false);
// What the partner boxes show of a stored partner, without a look-up.
QVariantMap partnerShown(Session &s, const QString &kupdob, const QString &nazdob);

// A warehouse code (F1: magacin1) that must be registered.
ui::Field warehouseField(Session &s, const QString &name, const QString &caption);

// The article of a line and its stock in the document's warehouse: "Sifra:"
// (F1: roba), name, unit, stock on hand, purchase and wholesale price and
// the package quantity (nalageru, nabcen, procen, ambkol). `publish` sets
// the warehouse robica reads the stock of before it does.
QList<ui::Field> articleFields(Session &s, std::function<void()> publish);

// The tariff code (F1: tarife) under `caption` and its rate beside it
// (stopa); an empty tariff is not left.
QList<ui::Field> tariffFields(Session &s, const QString &caption);

// Leaving the header's "datum": the rates in force on that date (kursNaDan)
// into `euro` and `dolar` and their boxes; 0 when none is.
void showRatesOfDate(Session &s, ui::BoxPanel &header, core::Decimal &euro, core::Decimal &dolar);

// The lines grid and the running totals of the costing and transfer entries.
QList<ui::RegisterColumn> receiptLineColumns();
// The lines grid of the goods invoice and the internal note.
QList<ui::RegisterColumn> invoiceLineColumns();
QList<ui::TotalBox> receiptTotals();

// A line as the grid shows it.
template <class Line>
QVariantMap receiptLineRow(const Line &l)
{
    return {{QStringLiteral("sifrob"), l.sifrob},
            {QStringLiteral("naziv"), l.naziv},
            {QStringLiteral("kolicina"), QVariant::fromValue(l.kolicina)},
            {QStringLiteral("ncena"), QVariant::fromValue(l.ncena)},
            {QStringLiteral("marza"), QVariant::fromValue(l.marza)},
            {QStringLiteral("pcena"), QVariant::fromValue(l.pcena)}};
}

}  // namespace lagerko
