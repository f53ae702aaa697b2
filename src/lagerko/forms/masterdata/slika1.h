#pragma once

#include <QDialog>

namespace lagerko {

class SlikaRobe;

// "Slika": one picture in a larger window, scaled to it with its
// proportions kept. Esc closes it.
class Slika1 : public QDialog {
    Q_OBJECT
public:
    Slika1(const QString &file, QWidget *parent = nullptr);
    const QString &file() const;

private:
    SlikaRobe *picture_;
};

}  // namespace lagerko
