#pragma once

#include "lagerko/proc/unitofwork.h"

#include <QList>

#include <functional>

namespace lagerko {

// The stock that an open entry of an invoice-built document (goods invoice,
// internal delivery note) moves line by line. Each move is written at once,
// in a unit of its own, together with a note of it in `neupisano` under this
// workstation, so other workstations see the stock while the entry is open
// and stock always equals the stored lines plus the lines of open entries:
// - the save drops the notes in its own unit (keep): its lines now hold the stock;
// - leaving the entry unsaved takes back exactly what the notes say (undo);
// - a workstation killed with an entry open takes its notes back at its next
//   start (recoverPendingIssues).
class EntryStock {
public:
    // A move of one stock row: a positive quantity is issued, a negative one
    // given back, with the line's prices (the value moves as zizlaz posts a
    // line of the document's line table).
    struct Move {
        QString magacin, sifra;
        Decimal kolicina, ncena, pcena;
    };

    // `tabela` (the line table) and `brdok` name the document in the notes.
    EntryStock(Session &s, QString tabela, QString brdok);

    // Posts the moves and their notes in one unit. `check` runs inside the
    // unit before the moves (with the rows it reads under the unit's locks)
    // and refuses them all by returning false. False also when the user gave
    // up on a lock or the write was refused; then nothing moved.
    bool post(const QList<Move> &moves, const std::function<bool(UnitOfWork &)> &check = {});

    // Inside the save's unit: the noted moves now belong to the stored lines.
    void keep(UnitOfWork &uow);
    // Takes back every noted move in one unit ("leave unsaved"). False when
    // the write was refused; the notes then stay for the next start.
    bool undo();
    // Whether moves are noted that no save holds yet.
    bool pending() const;

    void setBrdok(const QString &brdok) { brdok_ = brdok; }

private:
    Session *s_;
    QString unos_;
    QString tabela_, brdok_;
};

// Takes back, in one unit, every move noted under this workstation and drops
// the notes: run at start-up, before any entry opens, so a workstation that
// was killed with an entry open leaves no stock issued for lines it never
// saved. False when the write was refused (the notes stay for a later start).
bool recoverPendingIssues(Session &s);

}  // namespace lagerko
