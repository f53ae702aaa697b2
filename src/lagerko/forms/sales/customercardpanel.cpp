/*
 * Shows a customer's card as a grid of rows above three read-only sums. The constructor builds
 * both parts once, with the columns taken from the scratch table karkom, and show() then replaces
 * their contents from a CustomerCard. Nothing is calculated or written to the database here.
 */
#include "lagerko/forms/sales/customercardpanel.h"

#include "common/core/amountformat.h"
#include "common/ui/boxpanel.h"
#include "common/ui/grid.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/session.h"

#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;

CustomerCardPanel::CustomerCardPanel(Session &s, QWidget *parent) : QWidget(parent)
{
    const data::Table &karkom = s.scratch->schema().at(u"karkom");
    // The first name of each pair is the key under which show() supplies the cell, so renaming one
    // here without the other leaves the column blank.
    const QList<ui::RegisterColumn> cols{{u"datum"_s, u"Datum"_s},       {u"magacin"_s, u"Magacin"_s},
                                         {u"dokument"_s, u"Dokument"_s}, {u"brdok"_s, u"Broj dokumenta"_s},
                                         {u"duguje"_s, u"Duguje"_s},     {u"potrazuje"_s, u"Potrazuje"_s},
                                         {u"vrsta"_s, u"Vrsta"_s}};
    rows_ = new ui::RowsModel(karkom, cols, this);
    auto *grid = ui::makeGrid(rows_, this);
    grid->setObjectName(u"karkom"_s);
    ui::fitColumns(grid, karkom, cols);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new ui::BoxPanel(nullptr, this);
    auto *sums = new QWidget(this);
    auto *sumsLayout = new QVBoxLayout(sums);
    sums_ = new ui::BoxPanel(nullptr, sums);
    const auto shown = [](const QString &name, const QString &caption) {
        return ui::Field{.name = name, .caption = caption, .capitals = false, .width = 15, .readOnly = true};
    };
    // These names are likewise the keys of setValues() in show().
    sums_->add({shown(u"fakturisano"_s, u"Fakturisano:"_s), shown(u"placeno"_s, u"Placeno:"_s), shown(u"saldo"_s, u"Saldo:"_s)});
    sumsLayout->addWidget(sums_);
    panel->add(u"Kartica komitenta:"_s, grid);
    panel->add({}, sums);
    layout->addWidget(panel);
}

// This overload hides QWidget::show(), so making the panel itself visible needs setVisible(true).
// The row list is built anew on each call, so a card without rows clears the grid, while the sums
// are still set from the card.
void CustomerCardPanel::show(const CustomerCard &card)
{
    QList<QVariantMap> rows;
    for (const CardRow &r : card.rows)
        rows.append({{u"datum"_s, r.datum},
                     {u"dokument"_s, r.dokument},
                     {u"duguje"_s, r.duguje.toVariant(2)},
                     {u"potrazuje"_s, r.potrazuje.toVariant(2)}});
    rows_->setRows(rows);
    sums_->setValues({{u"fakturisano"_s, core::withThousands(card.fakturisano, 2)},
                      {u"placeno"_s, core::withThousands(card.placeno, 2)},
                      {u"saldo"_s, core::withThousands(card.saldo, 2)}});
}

}  // namespace lagerko
