#pragma once

#include "common/appcore/company.h"

#include <QDialog>

class QLineEdit;

namespace app {

// "Podaci o firmi": a company's own data in the parame row of its container,
// seventeen boxes, letters in capitals but the e-mail's, phones in their
// pattern. "Prihvati" writes them through write() and closes; when another
// workstation stored the row since it was read, nothing is written, the user
// is told which data changed, the boxes not typed into show the new values
// and a second "Prihvati" writes. "Odustani" and Esc close without writing.
class Firma : public QDialog {
    Q_OBJECT
public:
    // `parame` gives the boxes' widths; `pibCaption` is the tax number's label.
    Firma(const data::Table &parame, PodaciFirme loaded, const QString &pibCaption, QWidget *parent = nullptr);

protected:
    // Writes `typed` over `loaded`.
    virtual FirmWritten write(const PodaciFirme &typed, const PodaciFirme &loaded) = 0;
    virtual void message(const QString &title, const QString &text) = 0;

private:
    void prihvati();
    PodaciFirme typed() const;

    PodaciFirme loaded_;        // as the row was read
    QList<QLineEdit *> boxes_;  // as firmFields()
    QStringList captions_;      // the same
};

}  // namespace app
