#pragma once

#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// Writes a new workshop installation into `folder` (firma.ini, working folder
// radna, the service container in baze, the e-fiscal folder efiskal) whose
// trade folder is `tradeFolder`, unless firma.ini is there. Returns false
// when the folder already held an installation.
bool writeDemoInstallation(const QString &folder, const QString &tradeFolder);

// Fills an empty service container with a little sample data: the company
// and the euro rate, services, workers with the first user at level 11 and
// the given password, a few vehicles (one with a note), and their owners
// among the trade container's partners, one of them problematic.
void seedDemoData(Session &s, const QString &adminUser, const QString &adminPassword);

}  // namespace zuzaro
