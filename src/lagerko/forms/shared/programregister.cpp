#include "lagerko/forms/shared/programregister.h"

#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/meni.h"

#include <QScopeGuard>

namespace lagerko {

ProgramRegister::ProgramRegister(Session &s, ui::RegisterDescription description, QWidget *parent, Opened opened)
    : ui::RegisterForm(s.db(), std::move(description), parent), s_(s)
{
    if (opened == Opened::AsPickList)
        setEditingAllowed(canEditRegister(s_, this->description().name));
    rememberWindow(s_, this);
}

void ProgramRegister::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool ProgramRegister::confirmDelete()
{
    return upitaj(s_, this);
}

bool ProgramRegister::save(const std::function<void()> &write)
{
    return writeInOneUnit(s_, [&](UnitOfWork &uow) {
        unit_ = &uow;
        const auto done = qScopeGuard([this] { unit_ = nullptr; });
        write();
    });
}

std::optional<QString> ProgramRegister::proposedCode()
{
    const CodeFamily *f = findCodeFamily(description().table);
    if (!f)
        return RegisterForm::proposedCode();
    const QString code = lagerko::proposedCode(s_.db(), *f);
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

data::RegisterTable::Insert ProgramRegister::insertNew(const QString &typedCode, const QVariantMap &values)
{
    const CodeFamily *f = findCodeFamily(description().table);
    if (!f || f->typed || !unit_)
        return RegisterForm::insertNew(typedCode, values);
    data::RegisterTable::Insert result;
    result.code = drawCode(*unit_, *f);
    if (result.code.isEmpty()) {
        result.outcome = data::RegisterTable::Insert::Outcome::NoFreeCode;
        return result;
    }
    return table().insertWithCode(result.code, values);
}

}  // namespace lagerko
