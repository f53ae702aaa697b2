#pragma once

#include <QPlainTextEdit>

namespace ui {

// A multi-line text box of at most maxLength() characters: Enter starts a
// new line, Tab leaves the box.
class LinesBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LinesBox(int maxLength, QWidget *parent = nullptr);
    int maxLength() const { return maxLength_; }

private:
    void cut();
    int maxLength_;
};

}  // namespace ui
