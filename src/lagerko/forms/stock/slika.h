#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

namespace lagerko {

// Shows `file` in the picture window named `name` ("slika", "slika2"),
// modally over `parent`.
void showPicture(const QString &name, const QString &file, QWidget *parent);

// "Slika" (pregslika): the twelve numbered pictures of an article ("-01" to
// "-12" in the folder slikeo), a missing one hidden; a click on one puts
// its path in m.sifraslike2 and shows it larger (slika2). Modal; Esc closes it.
class Pregslika : public QDialog {
    Q_OBJECT
public:
    Pregslika(Session &s, const QString &sifrob, QWidget *parent = nullptr);
    // The pictures shown, in their order.
    const QStringList &files() const { return files_; }

private:
    QStringList files_;
};

}  // namespace lagerko
