#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace ui {

// A choice of one of a few captions ("Stranci", "Domaci"), one radio button
// each; its value is the place of the chosen caption, 1 for the first, and 0
// while none is chosen. An arrow key moves to the next or the previous
// caption and chooses it.
class ChoiceBox : public QWidget {
    Q_OBJECT
public:
    explicit ChoiceBox(const QStringList &captions, QWidget *parent = nullptr);

    int value() const;
    // 0, or a value outside the captions, chooses none.
    void setValue(int value);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QButtonGroup *group_;
};

}  // namespace ui
