#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// Writes a new installation into `folder` (firma.ini, working folder radna,
// the container in baze, the finance folder fin) unless firma.ini is there.
// Returns false when the folder already held an installation.
bool writeDemoInstallation(const QString &folder);

// Fills an empty trade container with a little sample data: the company,
// warehouse "01" with its counter row, the usual tariffs, a few partners and
// articles, each article's opening stock entered by a domestic costing (so
// the stock recompute finds the documents behind it), and the first user at
// level 10 with the given password.
void seedDemoData(Session &s, const QString &adminUser, const QString &adminPassword);

// Adds the workshop's warehouse "02" to the demo container, with its counter
// row, a few spare parts and their opening stock entered by domestic
// costings. Returns false when the warehouse was there already.
bool seedWorkshopStock(Session &s);

}  // namespace lagerko
