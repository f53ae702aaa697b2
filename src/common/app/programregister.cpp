/*
 * Ties the general register form to a running program through the functions in RegisterFrame.
 * Writes pass through save(), which wraps them in one unit of work and exposes it by unit() while
 * they run.
 */
#include "common/app/programregister.h"

#include <QDir>
#include <QScopeGuard>

namespace app {

ProgramRegister::ProgramRegister(data::Database &db, ui::RegisterDescription description, RegisterFrame frame,
                                 QWidget *parent, Opened opened)
    : ui::RegisterForm(db, std::move(description), parent), db_(db), frame_(std::move(frame))
{
    // With no opensFromMenu given, a pick-list offers no editing. The parameter `description` has
    // been moved from, hence this->description().
    if (opened == Opened::AsPickList)
        setEditingAllowed(frame_.opensFromMenu && frame_.opensFromMenu(this->description().name));
    if (!frame_.workFolder.isEmpty())
        rememberGeometryIn(QDir(frame_.workFolder).filePath(QStringLiteral("prozori.ini")));
}

void ProgramRegister::message(const QString &title, const QString &text)
{
    prompts().message(title, text);
}

bool ProgramRegister::confirmDelete()
{
    return frame_.askDelete ? frame_.askDelete(this) : RegisterForm::confirmDelete();
}

bool ProgramRegister::save(const std::function<void()> &write)
{
    return data::runUnit(db_, prompts(), [&](data::UnitOfWork &uow) {
        unit_ = &uow;
        // Clears unit_ even when write() throws, so unit() can't return a pointer to a finished
        // unit.
        const auto done = qScopeGuard([this] { unit_ = nullptr; });
        write();
        return true;
    });
}

}  // namespace app
