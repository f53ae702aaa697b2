#pragma once

#include "lagerko/forms/shared/programwidelist.h"
#include "lagerko/proc/corrections/issuecorrection.h"

#include <QDialog>

namespace ui {
class DateBox;
}

namespace lagerko {

// "VRK - storno izlaz": the issue reversals of every warehouse, their
// entries beside the list; "Brisanje" gives back what the lines issued.
class Vrk : public ProgramWideList {
    Q_OBJECT
public:
    Vrk(Session &s, QWidget *parent = nullptr) : Vrk(s, IssueKind::Vrk, parent) {}

protected:
    Vrk(Session &s, IssueKind kind, QWidget *parent);

    void removeDocument(const QString &brdok) override;
    void printDocument(const QVariantMap &row) override;
    // "Specifikacija" of the kind.
    void addSpecification();

    IssueKind kind_;
};

// "KALO - ISTEK ROKA - REPREZENTACIJA".
class Kalo : public Vrk {
    Q_OBJECT
public:
    Kalo(Session &s, QWidget *parent = nullptr) : Vrk(s, IssueKind::Kalo, parent) {}
};

// "Reversi": the loans, yellow while disputed (a right click turns the mark
// on and off), else pink once an internal note took them over; "Proveri"
// tells whether a number still has its header and lines, "Promena datuma"
// moves the loans of one date to another.
class Revers : public Vrk {
    Q_OBJECT
public:
    Revers(Session &s, QWidget *parent = nullptr);

protected:
    void rowMenu(const QString &field, const QVariantMap &row, const QPoint &at) override;

private:
    void check();
};

// "Promena datuma na reversu": "Stari datum:" and "Novi datum:" (today);
// "Prihvati" moves the loans and closes, "Odustani" closes.
class Prodatrev : public QDialog {
    Q_OBJECT
public:
    explicit Prodatrev(Session &s, QWidget *parent = nullptr);

private:
    void accept() override;

    Session &s_;
    ui::DateBox *stari_, *novi_;
};

}  // namespace lagerko
