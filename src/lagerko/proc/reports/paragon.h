#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "common/data/prompts.h"
#include "common/exchange/dbf.h"

#include <QDate>
#include <QVariantMap>

#include <optional>

namespace lagerko {

using core::Decimal;

// The paragons of this run: the dBase III table paragon.dbf in the working
// folder (Windows-1250, no index), which the outside paragon program reads.
// It is emptied at every start and holds every paragon printed since.
inline QString paragonFileName() { return QStringLiteral("paragon.dbf"); }
QList<exchange::DbfField> paragonFields();
// Writes the table empty.
void emptyParagons(const QString &folder);
// The number the next paragon gets: one above the highest in the table.
int nextParagonNumber(const QString &folder);

struct ParagonLine {
    QString sifra, naziv;
    Decimal cena;  // with margin and tax
    Decimal kolicina;
};

struct ParagonResult {
    bool printed = false;  // the rows are in the table and the program ran
    int number = 0;        // the paragon's number
    QString message{};     // what the user is told when not printed
};

// One paragon of `lines` dated `datum`: the table is rewritten whole with the
// earlier paragons and this one's rows under the next number (porez the tax
// the line's amount holds at the retail tax `malopor`), and the paragon
// program `program` (a full path) is run, without arguments, and waited for.
// When it is missing or does not start, the table holds the earlier paragons
// again. No lines: nothing is written or run.
ParagonResult printParagon(const QString &folder, const QString &program, const QDate &datum,
                           const QList<ParagonLine> &lines, Decimal malopor);

// The day's paragon number from brojpar: the day's row when it has one, else
// a new row numbered one above the highest, made once whichever workstations
// number the day at once; the day's till-sale lines (parstav) are stamped
// with it in the same unit. Nothing when the user gave up or the write was
// refused (the user is told).
std::optional<int> numberDay(data::Database &db, data::Prompts &ui, const QDate &day);

// The day's till-sale lines with every field of parstav, in stored order,
// and the sum of kolicina × pcena over them.
struct TillDay {
    QList<QVariantMap> rows;
    Decimal spvre;
};
TillDay tillDay(const data::Database &db, const QDate &day);

// para4.dbf in `folder`: the rows with every field of parstav at the
// container's widths, rewritten whole. Its path.
QString writePara4(const data::Database &db, const QString &folder, const QList<QVariantMap> &rows);

}  // namespace lagerko
