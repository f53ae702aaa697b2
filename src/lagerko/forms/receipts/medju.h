#pragma once

#include "lagerko/forms/shared/programdocumentlist.h"

namespace lagerko {

// "Međuskladišnice - međumagacinski prenos": the transfers out of a warehouse.
class Medju : public ProgramDocumentList {
    Q_OBJECT
public:
    Medju(Session &s, QWidget *parent = nullptr);

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override;
    void removeDocument(const ui::DocumentContext &c) override;
    void print(const ui::DocumentContext &c) override;
};

}  // namespace lagerko
