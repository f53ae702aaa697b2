#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;
class QTableView;

namespace ui {
class RowsModel;
}

namespace lagerko {

// "Pretrazivanje preko uporedne liste": the cross-reference rows whose OEM
// number (left "OEM:") or CARGO number (left "CARGO:") begins with the text
// typed (an empty box looks nothing up); Enter on a row takes its CARGO
// number, the own article code, into m.sifrob and closes. Esc closes and
// leaves m.sifrob as it was.
class Kroslist : public QDialog {
    Q_OBJECT
public:
    explicit Kroslist(Session &s, QWidget *parent = nullptr);
    const QList<QVariantMap> &rows() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUp(bool byOem);

    Session &s_;
    QLineEdit *oem_, *cargo_;
    ui::RowsModel *model_;
    QTableView *grid_;
};

}  // namespace lagerko
