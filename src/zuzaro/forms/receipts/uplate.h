#pragma once

#include "zuzaro/forms/core/programregister.h"

class QLineEdit;

namespace zuzaro {

// "Uplate": the payments of the service container in date order, one row
// per payment with its partner, the document charged and the one that paid
// it, the amount, the bank flag and the euro rate. The costing entry sums
// them by charge document. The partner's name is stored as its box shows it.
class Uplate : public ProgramRegister {
    Q_OBJECT
public:
    explicit Uplate(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void entryStarted() override;
    std::optional<QString> lookedUpName(const ui::RegisterLookup &l, const QString &code) const override;
    std::optional<QString> codeOffered(const ui::RegisterField &f) override;
    void codeChosen(const ui::RegisterField &f, const QString &code, const QString &name) override;
    Written write(const Entry &entry) override;

private:
    QLineEdit *name_ = nullptr;  // the partner's name beside its code
};

}  // namespace zuzaro
