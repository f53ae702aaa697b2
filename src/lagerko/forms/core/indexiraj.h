#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;

namespace lagerko {

// "Indexiranje": shows which table is being done while the indexes are rebuilt.
class Indexiraj : public QDialog {
    Q_OBJECT
public:
    explicit Indexiraj(QWidget *parent = nullptr);
    void showTable(const QString &name);

private:
    QLineEdit *table_;
};

// The menu's "Indexiranje": rebuilds the indexes, reopens the data and says
// "Zavrseno je indexiranje".
void runFenix(Session &s, QWidget *parent);

}  // namespace lagerko
