#pragma once

#include "common/ui/registerdescription.h"

namespace app {

// The partner register "Komitenti" over kupdob as both programs describe
// it; they differ in a few boxes only.
struct PartnerBoxes {
    int pibWidth = 0;                  // 0: the field's width
    QString jmbgCaption;               // "JMBG:" / "MB/JMBG:"
    QString flagField, flagCaption;    // the program's own D/N box
};
ui::RegisterDescription partnerRegisterDescription(const PartnerBoxes &own);

}  // namespace app
