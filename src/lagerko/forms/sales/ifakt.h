#pragma once

#include "common/ui/documentcontext.h"
#include "common/ui/documentlist.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// The list of internal delivery notes of every warehouse. Its entries run
// beside it; each works on lines of its own, so nothing the list prints or
// deletes touches an open note's lines.
class Ifakt : public ui::DocumentList {
    Q_OBJECT
public:
    Ifakt(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> readRows(const QString &tag) override;
    void newDocument() override;
    void changeDocument(const QVariantMap &row) override;
    void deleteDocument(const QVariantMap &row) override;
    void printDocument(const QVariantMap &row) override;
    std::optional<qint64> findDocument() override;

private:
    void open(const ui::DocumentContext &c);
    // The hidden "Kasa blok" and "Gotovinski racun kasa": the note's lines
    // into the receipt buffer at the receipt's price, then the screen.
    void receipt(ReceiptPrice price, const QString &screen);

    Session &s_;
};

}  // namespace lagerko
