#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Radnici": the users who may log in. Passwords are stored as hashes only;
// the password box never shows one.
class Radnici : public ProgramRegister {
    Q_OBJECT
public:
    explicit Radnici(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
    bool entryAccepted(const QVariantMap &typed, const std::optional<data::RegisterRecord> &stored) override;
};

}  // namespace lagerko
