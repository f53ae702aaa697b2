#pragma once

#include <QDialog>

namespace ui {

class UpperCaseEdit;

// A one-box search dialog without minimise and maximise buttons: a label, a
// box of at most `width` characters in capitals and the button "Nadji", which
// emits searched() with the box's text and closes the dialog as accepted. The
// close box closes it as rejected, searching nothing.
class SearchBox : public QDialog {
    Q_OBJECT
public:
    SearchBox(const QString &title, const QString &label, int width, QWidget *parent = nullptr);
    QString text() const;

signals:
    void searched(const QString &text);

protected:
    void showEvent(QShowEvent *e) override;

private:
    UpperCaseEdit *box_;
};

}  // namespace ui
