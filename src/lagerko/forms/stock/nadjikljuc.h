#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace lagerko {

// "Pretrazivanje robe po kljucnim recima": ten boxes for the key words, in
// order, showing the words of the last search. "Napravi" keeps the words and
// finds the articles that carry all of them; Esc finds nothing and keeps
// the words as they were.
class Nadjikljuc : public QDialog {
    Q_OBJECT
public:
    explicit Nadjikljuc(Session &s, QWidget *parent = nullptr);

    // After "Napravi": the codes found, in code order (none for a blank first
    // box); after Esc: nothing.
    const std::optional<QStringList> &found() const { return found_; }

private:
    void napravi();
    void obrisi();

    Session &s_;
    QList<QLineEdit *> words_;
    std::optional<QStringList> found_;
};

}  // namespace lagerko
