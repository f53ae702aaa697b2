#include "zuzaro/forms/core/workshopregister.h"

#include "common/data/unitofwork.h"
#include "common/ui/upitaj.h"

namespace zuzaro {

WorkshopRegister::WorkshopRegister(Session &s, data::Database &db, ui::RegisterDescription description, QWidget *parent)
    : ui::RegisterForm(db, std::move(description), parent), s_(s), db_(db)
{
}

void WorkshopRegister::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

bool WorkshopRegister::confirmDelete()
{
    // the question closed by its window box leaves no earlier answer standing
    s_.m.oli = QStringLiteral("N");
    s_.m.oli = ui::Upitaj::ask(this);
    return s_.m.oli == u"D";
}

bool WorkshopRegister::save(const std::function<void()> &write)
{
    return data::runUnit(db_, s_.ui(), [&](data::UnitOfWork &) {
        write();
        return true;
    });
}

}  // namespace zuzaro
