#pragma once

#include "common/ui/documentcontext.h"

namespace ui {

// Claims on documents being edited, so that one user at a time edits a
// document. The entry claims its document when it opens (a document opened
// for change before it is read, a new one once its number is drawn) and
// releases it when it closes.
class DocumentClaim {
public:
    virtual ~DocumentClaim() = default;
    // False, with the message for the user in `refusal`, when someone else
    // holds the document.
    virtual bool claim(const DocumentKey &key, QString &refusal) = 0;
    virtual void release(const DocumentKey &key) = 0;
};

}  // namespace ui
