#pragma once

#include "lagerko/forms/shared/programdocumentlist.h"

namespace lagerko {

// "Međuskladišnice - međumagacinski prenos": the transfers out of one
// warehouse. New and changed transfers open in the transfer entry
// (uimskalk, by name); the delete takes back both sides of the stock
// movement; a locked transfer is neither changed nor deleted.
class Medju1 : public ProgramDocumentList {
    Q_OBJECT
public:
    Medju1(Session &s, QWidget *parent = nullptr);

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override;
    void deleteDocument(const QVariantMap &row) override;
    void removeDocument(const ui::DocumentContext &c) override;
    void print(const ui::DocumentContext &c) override;
};

}  // namespace lagerko
