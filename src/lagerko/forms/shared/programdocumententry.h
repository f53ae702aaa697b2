#pragma once

#include "common/ui/documententry.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// A two-page document entry of the trade program: its header boxes take
// their widths from the header table of the trade container and its line
// boxes and grid from the line buffer's scratch table (pkalkstav,
// pfakstav), its messages go to the user through the session, a line is
// deleted after upitaj, it claims its document through the session's claims
// and keeps its window's size in the working folder. Its document is its
// own (context()); publish() hands it to the procedures and layouts that
// read m.magacin and m.brdok.
//
//   class Uikalk : public ProgramDocumentEntry {
//   public:
//       Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
//           : ProgramDocumentEntry(s, description(), u"zagkalk"_s, u"pkalkstav"_s, c, lines_, parent) { ...boxes... }
//   protected:
//       bool open() override;          // openNewCosting / loadCosting, setNumber(), lines_.load()
//       SaveResult save() override;    // saveCosting(s_, costing())
//   private:
//       ui::LineBuffer<CostingLine> lines_{costingRow};
//   };
class ProgramDocumentEntry : public ui::DocumentEntry {
    Q_OBJECT
public:
    ProgramDocumentEntry(Session &s, ui::DocumentEntryDescription description, const QString &headerTable,
                         const QString &lineTable, ui::DocumentContext context, ui::EntryLines &lines,
                         QWidget *parent = nullptr);

protected:
    // Sets m.magacin and m.brdok to this entry's document.
    void publish();

    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;

    Session &s_;
};

}  // namespace lagerko
