#include "lagerko/forms/shared/programdocumententry.h"

#include "common/core/texts.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/shared/windowgeometry.h"

namespace lagerko {

ProgramDocumentEntry::ProgramDocumentEntry(Session &s, ui::DocumentEntryDescription description, const QString &headerTable,
                                           const QString &lineTable, ui::DocumentContext context,
                                           std::unique_ptr<data::DocumentSession> session, QWidget *parent)
    : ui::DocumentEntry(std::move(description), s.scratch->schema().at(lineTable), std::move(context), std::move(session),
                        parent),
      s_(s)
{
    headerBoxes().setFields(&s_.db().schema().at(headerTable));
    rememberWindow(s_, this);
}

void ProgramDocumentEntry::publish()
{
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
