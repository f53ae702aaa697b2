#pragma once

#include "common/ui/checkedbox.h"

namespace ui {

// A box of one character out of `choices` ("DN"), in capitals. Nothing else
// can be typed, and the box is not left while it is empty.
class LetterBox : public CheckedBox {
    Q_OBJECT
public:
    LetterBox(const QString &choices, QWidget *parent = nullptr);
    // Says `refusal` when left without one of the letters, instead of keeping the focus quietly.
    void setRefusal(const QString &refusal);

protected:
    QString whyRefused() const override;

private:
    QString choices_;
    QString refusal_;
};

}  // namespace ui
