#include "zuzaro/forms/core/greska.h"

#include "common/app/greska.h"

namespace zuzaro {

void greska(Session &s, const core::AppError &e, const std::function<void()> &abort)
{
    s.m.merror = e.number();
    s.m.mess = e.message();
    s.m.mess1 = e.lineText();
    s.m.mprog = e.routine();
    s.m.mlineno = e.line();
    app::greska(s.servis.get(), e, abort);
}

}  // namespace zuzaro
