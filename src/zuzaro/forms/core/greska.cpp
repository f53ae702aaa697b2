/*
 * Keeps the error in the session's publics first, then hands it to the shared handler.
 */
#include "zuzaro/forms/core/greska.h"

#include "common/app/greska.h"
#include "common/appcore/errorlog.h"

namespace zuzaro {

void greska(Session &s, const core::AppError &e, const std::function<void()> &abort)
{
    app::keepError(s.m, e);
    app::greska(s.servis.get(), e, abort);
}

}  // namespace zuzaro
