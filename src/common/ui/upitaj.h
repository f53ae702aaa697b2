#pragma once

#include <QDialog>

namespace ui {

// The delete confirmation "Pitanje??????????" of both programs. The focus
// starts on "NE", so Enter answers no; the close box answers no as well.
class Upitaj : public QDialog {
    Q_OBJECT
public:
    explicit Upitaj(QWidget *parent = nullptr);
    // "D" after "Da", "N" after anything else.
    QString answer() const { return answer_; }
    // Asks and waits: "D" or "N".
    static QString ask(QWidget *parent);

    void done(int result) override;

private:
    QString answer_ = QStringLiteral("N");
};

}  // namespace ui
