#pragma once

#include "common/appcore/prompts.h"
#include "promptrecorder.h"
#include "workshopinstallation.h"
#include "zuzaro/proc/core/startup.h"

#include <functional>
#include <utility>
#include <vector>

namespace zuzarotest {

using RecordingPrompts = testsupport::RecordingPrompts<app::Prompts>;

// A fresh workshop installation started up to the login, answering through
// RecordingPrompts.
struct Workshop {
    testsupport::WorkshopInstallation inst;
    RecordingPrompts prompts;
    zuzaro::Session s;
    QString title;
    explicit Workshop(data::Driver d) : inst(d)
    {
        title = zuzaro::startData(s, inst.startFolder());
        s.prompts = &prompts;
    }
    ~Workshop() { zuzaro::closeData(s); }
    // A value of the service (servis) or trade (korvan) container.
    QVariant servis(const QString &sql, const QVariantList &binds = {}) const { return s.servis->scalar(sql, binds); }
    QVariant korvan(const QString &sql, const QVariantList &binds = {}) const { return s.korvan->scalar(sql, binds); }
};

}  // namespace zuzarotest
