#pragma once

#include "common/ui/documentlist.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// "Zaduzenje": every costing header of the trade container, of every
// warehouse and kind, ordered by date, warehouse, number or supplier;
// "Nova" and "Izmena" open the entry `uikalk` over it, "Brisanje" deletes a
// costing with its stock, the two prints and "Nadji ulaz". A costing the
// trade program has locked or posted is neither changed nor deleted. The
// grid is read again whenever the window becomes active.
class Kalkulac : public ui::DocumentList {
    Q_OBJECT
public:
    Kalkulac(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> readRows(const QString &tag) override;
    void newDocument() override;
    void changeDocument(const QVariantMap &row) override;
    void deleteDocument(const QVariantMap &row) override;
    void rowChosen(const QVariantMap &row) override;
    void changeEvent(QEvent *e) override;

private:
    // The user is told when the row's costing may not be changed.
    bool refused(const QVariantMap &row);
    void print(bool withCosts);
    void nadjiUlaz();

    Session &s_;
};

}  // namespace zuzaro
