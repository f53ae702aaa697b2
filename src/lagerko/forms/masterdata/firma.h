#pragma once

#include "lagerko/proc/masterdata/company.h"

#include <QDialog>

class QLineEdit;

namespace lagerko {

// "Podaci o firmi": the company's own data in the one parame row.
// "Prihvati" writes them and closes; "Odustani" and Esc close without
// writing. The rest of the program takes the new values when the data are
// next opened.
class Firma : public QDialog {
    Q_OBJECT
public:
    explicit Firma(Session &s, QWidget *parent = nullptr);

private:
    void prihvati();

    Session &s_;
    PodaciFirme stored_;
    QList<QLineEdit *> boxes_;  // as the fields of PodaciFirme
};

}  // namespace lagerko
