#pragma once

#include "lagerko/forms/shared/programdocumentlist.h"

namespace lagerko {

// "kalkulacije domace": the domestic costings of a warehouse.
class Kalkulac : public ProgramDocumentList {
    Q_OBJECT
public:
    Kalkulac(Session &s, QWidget *parent = nullptr);

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override;
    void removeDocument(const ui::DocumentContext &c) override;
    void print(const ui::DocumentContext &c) override;
};

// "Specifikacija" of a document list: opens the form `name` when the
// program has it, else the button stays disabled.
void addSpecificationButton(ProgramDocumentList &list, Session &s, const QString &name);

}  // namespace lagerko
