#pragma once

#include "common/data/registertable.h"
#include "common/ui/checkedbox.h"

namespace ui {

// A code box: capitals as typed, and F1 opens the pick-list it names (see
// PickLists). The code of the row taken over comes into the box, and
// picked() hands the whole row to the form. Without such a list, or in a
// read-only box, F1 does nothing. Where the list looks codes up, a code
// typed into the box is looked up as the box is left: one that is not in
// the list's table is refused with the list's message, a found one hands
// its row over in found(). An empty box is accepted.
class CodeBox : public CheckedBox {
    Q_OBJECT
public:
    explicit CodeBox(const QString &pickList = {}, QWidget *parent = nullptr);

    const QString &pickList() const { return pickList_; }
    void setPickList(const QString &name) { pickList_ = name; }
    // What F1 does.
    void pick();

signals:
    void picked(const data::RegisterRecord &row);
    void found(const data::RegisterRecord &row);

protected:
    QString whyRefused() const override;
    void showAccepted() override;

private:
    // The row of the code in the box; nothing for an empty box or a list that looks nothing up.
    std::optional<data::RegisterRecord> lookedUp() const;

    QString pickList_;
};

}  // namespace ui
