#pragma once

#include <QDialog>

namespace ui {

// The confirmations "Pitanje??????????" of both programs: the delete question
// `upitaj` and the workshop's `upitaj1` "Da li ste sigurni?". The focus
// starts on "NE", so Enter answers no; the close box answers no as well.
class Upitaj : public QDialog {
    Q_OBJECT
public:
    enum class Question { Delete, Sure };
    explicit Upitaj(QWidget *parent = nullptr, Question question = Question::Delete);
    // "D" after "Da", "N" after anything else.
    QString answer() const { return answer_; }
    // Asks and waits: "D" or "N".
    static QString ask(QWidget *parent, Question question = Question::Delete);

    void done(int result) override;

private:
    QString answer_ = QStringLiteral("N");
};

}  // namespace ui
