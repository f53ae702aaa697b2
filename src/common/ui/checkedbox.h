#pragma once

#include <QLineEdit>

#include <QList>

namespace ui {

// A box whose text is checked when the user leaves it: a text it refuses
// stays in the box, the focus stays with it, and refused() says why. With
// nothing connected to refused() the box shows the message itself.
class CheckedBox : public QLineEdit {
    Q_OBJECT
public:
    // Why the text is refused; empty when it is acceptable. A read-only box
    // accepts what it holds.
    QString problem() const;
    bool acceptable() const { return problem().isEmpty(); }
    // Acceptable: shows the text in the box's own form. Otherwise says why,
    // keeps the focus and returns false.
    bool check();
    // Off for an editor inside a grid, where the grid ends the edit.
    void setCheckedOnLeave(bool on) { checkedOnLeave_ = on; }
    // A quiet box keeps the focus on a refused text without a word.
    void setQuiet(bool on) { quiet_ = on; }

signals:
    void refused(const QString &message);

protected:
    explicit CheckedBox(QWidget *parent);
    virtual QString whyRefused() const = 0;
    virtual void showAccepted() {}
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool checkedOnLeave_ = true;
    bool quiet_ = false;
};

// Before a form writes what its boxes hold: true when every box is
// acceptable. Otherwise the first refused box says why and gets the focus,
// unless it holds the focus already, kept there when the user left it.
bool checkBoxes(const QList<CheckedBox *> &boxes);

}  // namespace ui
