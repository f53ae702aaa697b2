#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;

namespace lagerko {

// "Kopiranje kljucnih reci": the key words of the article typed in the
// source box replace those of the target article (the register's current
// one) on "Prihvati"; "Odustani" copies nothing.
class Kopikljuc : public QDialog {
    Q_OBJECT
public:
    Kopikljuc(Session &s, const QString &cilj, QWidget *parent = nullptr);

private:
    void prihvati();

    Session &s_;
    QLineEdit *cilj_, *izvor_;
};

}  // namespace lagerko
