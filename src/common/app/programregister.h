#pragma once

#include "common/appcore/prompts.h"
#include "common/data/unitofwork.h"
#include "common/ui/registerform.h"

#include <functional>

namespace app {

// What a program's registers take from its running session.
struct RegisterFrame {
    // The program's prompts: the register's messages and the lock waits of its writes.
    std::function<Prompts &()> prompts;
    // The delete question (upitaj): true to delete.
    std::function<bool(QWidget *parent)> askDelete;
    // The working folder, whose prozori.ini keeps the windows' size and place.
    QString workFolder;
    // Whether the logged-in user's level opens register `form` from the menu.
    std::function<bool(const QString &form)> opensFromMenu;
};

// A register of either program: its writes are units of work that wait for
// a locked container as every write does, its messages go through the
// program's prompts, a delete asks upitaj first, and its window keeps its
// size and place in prozori.ini of the working folder. Opened as a pick-list
// (F1 from a code box) it offers its editing buttons only to users whose
// level opens the register from the menu. Each program derives a thin layer
// that fills the frame from its session.
class ProgramRegister : public ui::RegisterForm {
    Q_OBJECT
public:
    enum class Opened { FromMenu, AsPickList };
    ProgramRegister(data::Database &db, ui::RegisterDescription description, RegisterFrame frame,
                    QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

    // Opens register `Form` (made as Form(context, parent, opened)) as a
    // pick-list and waits for the row taken over.
    template <class Form, class Context>
    static std::optional<data::RegisterRecord> pickFrom(Context &c, QWidget *parent)
    {
        Form form(c, parent, Opened::AsPickList);
        return form.pick();
    }

protected:
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool save(const std::function<void()> &write) override;

    // The database the register's table lies in.
    data::Database &database() const { return db_; }
    Prompts &prompts() const { return frame_.prompts(); }
    // The unit of work save() runs, for a write that draws inside it; nullptr outside.
    data::UnitOfWork *unit() const { return unit_; }

private:
    data::Database &db_;
    RegisterFrame frame_;
    data::UnitOfWork *unit_ = nullptr;
};

}  // namespace app
