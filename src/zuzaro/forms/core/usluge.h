#pragma once

#include "zuzaro/forms/core/programregister.h"

namespace zuzaro {

// "Usluge": the services catalogue and the services pick-list. Codes are
// typed, and a code in use is refused as the box is left and again by
// "Prihvati". The list is for display only: any key in it closes the window,
// the publics holding the service it stands on.
class Usluge : public ProgramRegister {
    Q_OBJECT
public:
    explicit Usluge(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void entryStarted() override;
    void modeEntered(Mode m) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

}  // namespace zuzaro
