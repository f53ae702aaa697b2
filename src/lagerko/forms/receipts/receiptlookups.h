#pragma once

#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// What the line pages of the costing and transfer entries show of an article.
struct ArticleShown {
    QString sifrob, naziv, jm, tarifa;
    Decimal ambkol;
};

// The article of a typed code, into m.sifrob, m.nazrob, m.jm and m.tarifa;
// a code that is not there is told and gives none.
std::optional<ArticleShown> lookArticle(Session &s, const QString &code);

// The rate (zbir) of a tariff, into m.tarifa and m.stopa; a code that is not
// there is told ("Zao mi je ali takva tarifa ne postoji") and gives none.
std::optional<Decimal> lookTariff(Session &s, const QString &code);

// A partner by code into the partner publics; a code that is not there is
// told ("Zao mi je ali ne postoji takav komitent!").
bool lookPartner(Session &s, const QString &code);

// Whether a warehouse is registered; one that is not is told.
bool lookWarehouse(Session &s, const QString &code);

}  // namespace lagerko
