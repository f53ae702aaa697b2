#pragma once

#include "lagerko/proc/session.h"

#include <QDate>

namespace lagerko {

// The period of the fiscal printer's periodic report: ddmmyy-ddmmyy.
QString periodText(const QDate &od, const QDate &doDatuma);

// "Stampanje" of "Periodicni izvestaj": the command 100 with the period as
// CMD_100.dbf into the driver's folder on this workstation (setting
// razmena/fiskallokal), replacing an older one. A period that ends before it
// begins, or a folder that cannot take the table, is told and gives false.
bool period(Session &s, const QDate &od, const QDate &doDatuma);

}  // namespace lagerko
