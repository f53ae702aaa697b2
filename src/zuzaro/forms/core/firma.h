#pragma once

#include "zuzaro/proc/core/company.h"
#include "zuzaro/proc/core/session.h"

#include <QDialog>

class QLineEdit;

namespace zuzaro {

// "Podaci o firmi": the workshop's own company in the parame row of the
// service container. "Prihvati" writes the seventeen boxes and closes, unless
// another workstation stored the row since it was read: then nothing is
// written, the user is told which data changed, the boxes not typed into show
// the new values, and a second "Prihvati" writes. "Odustani" and Esc close
// without writing. Publics and the title take the new values at the next start.
class Firma : public QDialog {
    Q_OBJECT
public:
    explicit Firma(Session &s, QWidget *parent = nullptr);

private:
    void prihvati();
    PodaciFirme typed() const;

    Session &s_;
    PodaciFirme loaded_;        // as the row was read
    QList<QLineEdit *> boxes_;  // as firmFields()
};

}  // namespace zuzaro
