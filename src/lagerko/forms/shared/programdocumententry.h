#pragma once

#include "common/ui/documententry.h"
#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

// A two-page document entry of the trade program: its header boxes take
// their widths from the header table of the trade container and its line
// boxes and grid from the line buffer's scratch table (pkalkstav,
// pfakstav), its messages go to the user through the session, a line is
// deleted after upitaj, and it keeps its window's size in the working
// folder. Its document is its session's (a lagerko::EntrySession, which
// claims it); publish() hands it to the procedures and layouts that read
// m.magacin and m.brdok.
//
//   class Uikalk : public ProgramDocumentEntry {
//   public:
//       Uikalk(Session &s, const ui::DocumentContext &c, QWidget *parent)
//           : ProgramDocumentEntry(s, description(), u"zagkalk"_s, u"pkalkstav"_s, c,
//                                  std::make_unique<CostingSession>(s, CostingKind::Domestic, c.key), parent) { ...boxes... }
//   protected:
//       void opened() override;        // the session's header into the boxes
//       void takeHeader() override;    // the boxes into the session's header
//   };
class ProgramDocumentEntry : public ui::DocumentEntry {
    Q_OBJECT
public:
    ProgramDocumentEntry(Session &s, ui::DocumentEntryDescription description, const QString &headerTable,
                         const QString &lineTable, ui::DocumentContext context,
                         std::unique_ptr<data::DocumentSession> session, QWidget *parent = nullptr);

protected:
    // Sets m.magacin and m.brdok to this entry's document.
    void publish();

    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;

    Session &s_;
};

// The number of the stored document an entry is opened for; none for a new one.
inline std::optional<QString> storedNumber(const ui::DocumentContext &c)
{
    if (c.mode == ui::DocumentContext::Mode::New)
        return std::nullopt;
    return c.key.number;
}

}  // namespace lagerko
