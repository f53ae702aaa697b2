#pragma once

#include <QLineEdit>

namespace ui {

// A text box that turns letters into capitals as they are typed.
class UpperCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperCaseEdit(QWidget *parent = nullptr);
};

}  // namespace ui
