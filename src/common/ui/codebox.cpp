/*
 * Lets a code be typed or picked with F1 and checks it against a look-up. A function given to
 * setLookup() takes precedence; without one the pick-list is asked. CheckedBox::check() drives
 * both: whyRefused() decides, then showAccepted() sends named() or found().
 */
#include "common/ui/codebox.h"

#include "common/ui/picklists.h"
#include "common/ui/uppercaseedit.h"

#include <QAction>

namespace ui {

CodeBox::CodeBox(const QString &pickList, QWidget *parent) : CheckedBox(parent), pickList_(pickList)
{
    capitalsAsTyped(this);
    auto *f1 = new QAction(QStringLiteral("Izbor"), this);
    f1->setShortcut(Qt::Key_F1);
    // F1 answers only in the box with the focus, so several code boxes in one window do not
    // compete for the key.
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
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (!row)
        return;
    setText(row->text(lists.codeField(pickList_)).left(maxLength()));
    emit picked(*row);
    // picked() has already handed over the row, so the pick-list is not searched again here; a box
    // with its own look-up still needs check() to send named().
    if (nameOf_)
        check();
}

void CodeBox::setLookup(NameOf nameOf, const QString &missing)
{
    nameOf_ = std::move(nameOf);
    missing_ = missing;
}

QString CodeBox::whyRefused() const
{
    const QString code = text().trimmed();
    if (code.isEmpty())
        return {};
    if (nameOf_)
        return nameOf_(code) ? QString() : missing_;
    const PickLists &lists = PickLists::program();
    return !lists.looksUp(pickList_) || lookedUp() ? QString() : lists.missingMessage(pickList_);
}

void CodeBox::showAccepted()
{
    if (nameOf_) {
        const QString code = text().trimmed();
        // A read-only box gets here without whyRefused() having run, so the code may be unknown;
        // its name is then sent empty.
        emit named(code, code.isEmpty() ? QString() : nameOf_(code).value_or(QString()));
    } else if (const std::optional<data::RegisterRecord> row = lookedUp()) {
        emit found(*row);
    }
}

std::optional<data::RegisterRecord> CodeBox::lookedUp() const
{
    const QString code = text().trimmed();
    return code.isEmpty() ? std::nullopt : PickLists::program().find(pickList_, code);
}

}  // namespace ui
