#pragma once

#include <QLineEdit>

namespace ui {

// A text box that turns letters into capitals as they are typed.
class UpperCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseEdit(QWidget *parent = nullptr);
};

// Turns the letters typed into `box` into capitals.
void capitalsAsTyped(QLineEdit *box);

// Shows every typed character as "*" (a password box).
void maskWithStars(QLineEdit *box);

}  // namespace ui
