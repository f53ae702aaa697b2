/*
 * Adds a hidden button to the base desktop that opens the form karkom, enabled only if that form
 * is registered.
 */
#include "lagerko/forms/core/osnova.h"

#include "lagerko/forms/core/programforms.h"

#include <QPushButton>

namespace lagerko {

Osnova::Osnova(Session &s, QWidget *parent) : app::Osnova(parent)
{
    auto *card = new QPushButton(QStringLiteral("Kartica komitenta"), this);
    card->setObjectName(QStringLiteral("karkom"));
    card->setEnabled(programForms().has(QStringLiteral("karkom")));
    card->hide();
    // The session is captured by reference and must outlive the button; window() is evaluated at
    // the click.
    connect(card, &QPushButton::clicked, this,
            [&s, this] { programForms().open(QStringLiteral("karkom"), s, window()); });
}

}  // namespace lagerko
