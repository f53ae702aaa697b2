#pragma once

#include "common/app/firma.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// "Podaci o firmi" of the trade program: the company's own data in the one
// parame row. The rest of the program takes the new values when the data
// are next opened.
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

}  // namespace lagerko
