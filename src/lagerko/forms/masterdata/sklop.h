#pragma once

#include "lagerko/proc/masterdata/assemblies.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace ui {
class CodeBox;
class NumberBox;
}

namespace lagerko {

// "Sklopovi": the components of one assembly, edited in the form and written
// back as a whole by "Upisi u bazu". The assembly is chosen once per opening.
class Sklop : public QWidget {
    Q_OBJECT
public:
    explicit Sklop(Session &s, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    enum class Line { None, New, Change };
    void assemblyChosen(const QString &code);
    void showList(int current);
    void unos();
    void ispravka();
    void brisanje();
    void quantityLeft();
    void upisi();
    void setLine(Line l);

    Session &s_;
    QString sklop_;  // the assembly being edited, once chosen
    QList<DeoSklopa> delovi_;
    Line line_ = Line::None;
    int changing_ = -1;
    ui::CodeBox *assembly_, *element_;
    QLineEdit *assemblyName_, *assemblyUnit_, *elementName_;
    ui::NumberBox *kolicina_;
    QTableView *list_;
    QStandardItemModel *model_;
    QPushButton *unos_, *ispravka_, *brisanje_, *upisi_;
};

}  // namespace lagerko
