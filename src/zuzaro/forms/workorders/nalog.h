#pragma once

#include "common/ui/documentlist.h"
#include "zuzaro/proc/core/session.h"
#include "zuzaro/proc/workorders/orderregister.h"

#include <functional>
#include <optional>

namespace zuzaro {

// The work-order register "Radni nalozi": every order in number order, the
// last one current; modeless and one at a time (m.aktivan while open).
// "Novi nalog" and "Ispravka naloga" open the entry `unnal` over it,
// "Brisanje naloga" deletes an open order; the owner filter and the two
// finds; a right click on an order's number marks or unmarks a finished
// order. The grid is read again whenever the window becomes active.
class Nalog : public ui::DocumentList {
    Q_OBJECT
public:
    Nalog(Session &s, QWidget *parent = nullptr);
    ~Nalog() override;

    // The document buttons ("Faktura sa cenama", ..., "Fiskalni racun") do
    // what the documents set here for their caption, with the current
    // order's number; a button without an action does nothing.
    using DocumentAction = std::function<void(Session &s, const QString &broj, QWidget *parent)>;
    static void setDocumentAction(const QString &caption, DocumentAction action);
    static QStringList documentButtons();

    const std::optional<OwnerFilter> &filter() const { return filter_; }

protected:
    QList<QVariantMap> readRows(const QString &tag) override;
    std::optional<ui::RowsModel::Source> pagedRows(const QString &tag) override;
    void newDocument() override;
    void changeDocument(const QVariantMap &row) override;
    void deleteDocument(const QVariantMap &row) override;
    void rowMenu(const QString &field, const QVariantMap &row, const QPoint &at) override;
    void rowChosen(const QVariantMap &row) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void setFilter();
    void dropFilter();
    void findInvoice();
    void findOrder();

    Session &s_;
    std::optional<OwnerFilter> filter_;
};

}  // namespace zuzaro
