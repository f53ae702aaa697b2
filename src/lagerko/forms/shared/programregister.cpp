/*
 * Adapts the common register form to the session and its code families. For a table with a family,
 * a code is proposed for display and, unless the family's codes are typed, a code is drawn when
 * the row is written; other tables use the base form's handling.
 */
#include "lagerko/forms/shared/programregister.h"

#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/meni.h"

namespace lagerko {

app::RegisterFrame registerFrame(Session &s)
{
    // The callbacks hold `s` by reference, so the session must outlive the frame.
    return {
        .prompts = [&s]() -> app::Prompts & { return s.ui(); },
        .askDelete = [&s](QWidget *parent) { return upitaj(s, parent); },
        .workFolder = s.settings.glavni,
        .opensFromMenu = [&s](const QString &form) { return canEditRegister(s, form); },
    };
}

ProgramRegister::ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent, Opened opened)
    : app::ProgramRegister(s.db(), std::move(description), registerFrame(s), parent, opened), s_(s)
{
}

std::optional<QString> ProgramRegister::proposedCode()
{
    const CodeFamily *f = findCodeFamily(description().table);
    if (!f)
        return RegisterForm::proposedCode();
    const QString code = lagerko::proposedCode(s_.db(), *f);
    // An empty code means there is nothing to propose.
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

data::RegisterTable::Insert ProgramRegister::insertNew(const QString &typedCode, const QVariantMap &values)
{
    const CodeFamily *f = findCodeFamily(description().table);
    if (!f || f->typed || !unit())
        return RegisterForm::insertNew(typedCode, values);
    data::RegisterTable::Insert result;
    // typedCode is not used on this path: the code is drawn within the open unit, and an empty one
    // ends the insert as NoFreeCode.
    result.code = drawCode(*unit(), *f);
    if (result.code.isEmpty()) {
        result.outcome = data::RegisterTable::Insert::Outcome::NoFreeCode;
        return result;
    }
    return table().insertWithCode(result.code, values);
}

}  // namespace lagerko
