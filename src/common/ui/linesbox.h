#pragma once

#include <QPlainTextEdit>

namespace ui {

// A multi-line text box of at most maxLength() characters: Enter starts a
// new line, Tab leaves the box. With capitals on, letters are turned to
// capitals as they are typed.
class LinesBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LinesBox(int maxLength, QWidget *parent = nullptr);
    int maxLength() const { return maxLength_; }
    void setCapitals(bool on);

private:
    void tidy();
    int maxLength_;
    bool capitals_ = false;
};

}  // namespace ui
