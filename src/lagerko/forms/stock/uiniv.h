#pragma once

#include "lagerko/forms/shared/programdocumententry.h"

namespace lagerko {

// "Nivelacija": a manual levelling of the entry's warehouse. A line takes
// the article's stock and wholesale price from that warehouse's stock row;
// the new price is typed or follows from a percentage, and leaving "Nova
// cena :" writes the line. Rows of a lowered price are pink.
class Uiniv : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uiniv(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

protected:
    void opened() override;
    void takeHeader() override;

private:
    ui::CodeFound article(const QString &code);
};

}  // namespace lagerko
