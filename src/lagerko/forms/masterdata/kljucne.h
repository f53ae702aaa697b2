#pragma once

#include "lagerko/proc/masterdata/keywords.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace lagerko {

// The key-word panel of the goods register: the words of the current
// article, "Unos" and "Izmeni" open the word box, and leaving the box stores
// the word once; "Obrisi" deletes the chosen word at once.
class Kljucne : public QWidget {
    Q_OBJECT
public:
    explicit Kljucne(Session &s, QWidget *parent = nullptr);

    // Shows the words of this article.
    void showArticle(const QString &sifrob);
    // Without editing rights the words are only shown.
    void setEditingAllowed(bool allowed);

signals:
    // A word was stored, changed or deleted, or the box was left: the goods list takes the focus.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    enum class Mode { None, Add, Change };
    void start(Mode m);
    void wordLeft();
    void obrisi();
    void chosen();
    void refresh();

    Session &s_;
    QString sifrob_;
    Mode mode_ = Mode::None;
    qint64 changing_ = 0;  // the row "Izmeni" changes
    QList<KljucnaRec> words_;
    QLineEdit *code_, *word_;
    QTableView *list_;
    QStandardItemModel *model_;
    QPushButton *unos_, *izmeni_, *obrisi_;
};

}  // namespace lagerko
