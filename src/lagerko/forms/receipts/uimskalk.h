#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/transfersave.h"

namespace lagerko {

// "Međuskladišnica": a transfer out of a source warehouse into a
// destination, its lines with the article, quantity, purchase and
// wholesale price.
class Uimskalk : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uimskalk(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

protected:
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;

private:
    bool articleLeft();
};

}  // namespace lagerko
