#pragma once

#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// The look-ups of the codes typed into the document entries. Each tells the
// user about a code that is not there (poruka) and gives none or false.

// What the line pages of the costing and transfer entries show of an article.
struct ArticleShown {
    QString sifrob, naziv, jm, tarifa;
    Decimal ambkol;
};

// The article of a typed code, into m.sifrob, m.nazrob, m.jm and m.tarifa.
std::optional<ArticleShown> lookArticle(Session &s, const QString &code);

// The rate (zbir) of a tariff, into m.tarifa and m.stopa ("Zao mi je ali
// takva tarifa ne postoji").
std::optional<Decimal> lookTariff(Session &s, const QString &code);

// A partner by code into the partner publics ("Zao mi je ali ne postoji
// takav komitent!").
bool lookPartner(Session &s, const QString &code);

// Whether a warehouse is registered ("Zao mi je ali takav magacin ne postoji").
bool lookWarehouse(Session &s, const QString &code);

}  // namespace lagerko
