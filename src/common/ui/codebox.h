#pragma once

#include "common/data/registertable.h"
#include "common/ui/uppercaseedit.h"

namespace ui {

// A code box: capitals as typed, and F1 opens the pick-list it names (see
// PickLists). The code of the row taken over comes into the box, and
// picked() hands the whole row to the form. Without such a list, or in a
// read-only box, F1 does nothing.
class CodeBox : public UpperCaseEdit {
    Q_OBJECT
public:
    explicit CodeBox(const QString &pickList = {}, QWidget *parent = nullptr);

    const QString &pickList() const { return pickList_; }
    void setPickList(const QString &name) { pickList_ = name; }
    // What F1 does.
    void pick();

signals:
    void picked(const data::RegisterRecord &row);

private:
    QString pickList_;
};

}  // namespace ui
