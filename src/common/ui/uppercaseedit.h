#pragma once

#include <QLineEdit>

namespace ui {

// Turns letters typed into `box` into capitals as they are typed.
void turnToCapitals(QLineEdit *box);

// A text box that turns letters into capitals as they are typed.
class UpperCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseEdit(QWidget *parent = nullptr);
};

// Shows every typed character as "*" (a password box).
void maskWithStars(QLineEdit *box);

}  // namespace ui
