#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace ui {
class NumberBox;
}

namespace lagerko {

// "Tarifne stope": the tax tariffs, and the tariff pick-list of the whole
// program. Hands the tariff over in m.tarifa and its rate in m.stopa. The
// rate is the sum of the three component rates, and the recalculated rate
// the share of the tax in a price that includes it: both are filled as the
// cursor enters their boxes, and stored so unless the user overtyped them.
class Tarife : public ProgramRegister {
    Q_OBJECT
public:
    explicit Tarife(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
    void codeProposed(const QString &code) override;
    void entryStarted() override;
    bool entryAccepted(const QVariantMap &typed, const std::optional<data::RegisterRecord> &stored) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void fillZbir();
    void fillPpstopa();

    ui::NumberBox *osnovni_, *prvi_, *drugi_, *zbir_, *ppstopa_;
    bool zbirTyped_ = false, ppstopaTyped_ = false;  // overtyped by the user in this entry
};

}  // namespace lagerko
