/*
 * Ties the common document entry to the session: box widths come from the two tables named by the
 * caller, messages and the delete question go through the session's dialogs, and publish() copies
 * the document's key into the public variables.
 */
#include "lagerko/forms/shared/programdocumententry.h"

#include "common/core/texts.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/shared/windowgeometry.h"

namespace lagerko {

namespace {

// Only the address of `header` is stored, so that table must outlive every use of the description.
ui::DocumentEntryDescription withHeaderTable(ui::DocumentEntryDescription d, const data::Table &header)
{
    d.headerTable = &header;
    return d;
}

}  // namespace

ProgramDocumentEntry::ProgramDocumentEntry(Session &s, ui::DocumentEntryDescription description, const QString &headerTable,
                                           const QString &lineTable, ui::DocumentContext context,
                                           std::unique_ptr<data::DocumentSession> session, QWidget *parent)
    : ui::DocumentEntry(withHeaderTable(std::move(description), s.db().schema().at(headerTable)),
                        s.scratch->schema().at(lineTable), std::move(context), std::move(session), parent),
      s_(s)
{
    rememberWindow(s_, this);
}

void ProgramDocumentEntry::publish()
{
    // The lengths 5 and 9 match those the document lists publish with.
    s_.m.magacin = core::formdok(context().key.warehouse, 5);
    s_.m.brdok = core::formdok(context().key.number, 9);
}

void ProgramDocumentEntry::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool ProgramDocumentEntry::confirmDelete()
{
    return upitaj(s_, this);
}

}  // namespace lagerko
