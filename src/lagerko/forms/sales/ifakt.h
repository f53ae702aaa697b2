#pragma once

#include "lagerko/forms/shared/programwidelist.h"
#include "lagerko/proc/sales/handoverlines.h"

namespace lagerko {

// The list of internal delivery notes of every warehouse. Its entries run
// beside it; each works on lines of its own, so nothing the list prints or
// deletes touches an open note's lines.
class Ifakt : public ProgramWideList {
    Q_OBJECT
public:
    Ifakt(Session &s, QWidget *parent = nullptr);

protected:
    void removeDocument(const QString &brdok) override;
    void printDocument(const QVariantMap &row) override;

private:
    // The hidden "Kasa blok" and "Gotovinski racun kasa": the note's lines
    // into the receipt buffer at the receipt's price, then the screen.
    void receipt(ReceiptPrice price, const QString &screen);
};

}  // namespace lagerko
