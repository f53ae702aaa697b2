#pragma once

#include "common/app/firma.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// "Podaci o firmi" of the workshop, over the service container. Publics and
// the window title take the new values at the next start.
class Firma : public app::Firma {
    Q_OBJECT
public:
    explicit Firma(Session &s, QWidget *parent = nullptr);

protected:
    app::FirmWritten write(const app::PodaciFirme &typed, const app::PodaciFirme &loaded) override;
    void message(const QString &title, const QString &text) override;

private:
    Session &s_;
};

}  // namespace zuzaro
