#pragma once

#include "common/data/registertable.h"
#include "common/ui/checkedbox.h"

#include <functional>
#include <optional>

namespace ui {

// A code box: capitals as typed, and F1 opens the pick-list it names (see
// PickLists). The code of the row taken over comes into the box, and
// picked() hands the whole row to the form. Without such a list, or in a
// read-only box, F1 does nothing. A code typed into the box is looked up as
// the box is left (and after a pick) where the box has a look-up of its own
// (setLookup) or else its pick-list looks codes up: an empty box is
// accepted, a code that nothing has is refused (refused(), the focus
// stays). A code found by the box's own look-up is handed on with its name
// by named(), one found by the pick-list's with its row by found().
class CodeBox : public CheckedBox {
    Q_OBJECT
public:
    explicit CodeBox(const QString &pickList = {}, QWidget *parent = nullptr);

    const QString &pickList() const { return pickList_; }
    void setPickList(const QString &name) { pickList_ = name; }
    // What F1 does.
    void pick();

    // The name of a code; nothing when no row has it.
    using NameOf = std::function<std::optional<QString>(const QString &code)>;
    void setLookup(NameOf nameOf, const QString &missing);
    bool hasLookup() const { return bool(nameOf_); }

signals:
    void picked(const data::RegisterRecord &row);
    void found(const data::RegisterRecord &row);
    // The look-up accepted the code (empty when the box is empty), named `name`.
    void named(const QString &code, const QString &name);

protected:
    QString whyRefused() const override;
    void showAccepted() override;

private:
    // The row of the code in the box; nothing for an empty box or a list that looks nothing up.
    std::optional<data::RegisterRecord> lookedUp() const;

    QString pickList_;
    NameOf nameOf_;
    QString missing_;
};

}  // namespace ui
