#pragma once

#include "common/ui/registerform.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// A register of the workshop program over one of its databases: its writes
// are units of work that wait for a locked row as every write does, its
// messages go through the session, and a delete asks upitaj first (oli).
class WorkshopRegister : public ui::RegisterForm {
    Q_OBJECT
public:
    WorkshopRegister(Session &s, data::Database &db, ui::RegisterDescription description, QWidget *parent = nullptr);

protected:
    void message(const QString &title, const QString &text) override;
    bool confirmDelete() override;
    bool save(const std::function<void()> &write) override;

    Session &s_;
    data::Database &db_;
};

}  // namespace zuzaro
