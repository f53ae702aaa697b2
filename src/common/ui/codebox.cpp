#include "common/ui/codebox.h"

#include "common/ui/picklists.h"

#include <QAction>

namespace ui {

CodeBox::CodeBox(const QString &pickList, QWidget *parent) : UpperCaseEdit(parent), pickList_(pickList)
{
    auto *f1 = new QAction(QStringLiteral("Izbor"), this);
    f1->setShortcut(Qt::Key_F1);
    f1->setShortcutContext(Qt::WidgetShortcut);
    connect(f1, &QAction::triggered, this, &CodeBox::pick);
    addAction(f1);
}

void CodeBox::pick()
{
    const PickLists &lists = PickLists::program();
    if (isReadOnly() || !lists.has(pickList_))
        return;
    const std::optional<data::RegisterRecord> row = lists.pick(pickList_, window());
    setFocus(Qt::OtherFocusReason);
    if (!row)
        return;
    setText(row->text(lists.codeField(pickList_)).left(maxLength()));
    emit picked(*row);
}

}  // namespace ui
