#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Banke i tekuci racuni": the company's own bank accounts, and the account
// pick-list of the invoices. Hands the account over in m.sifban, m.trfir and
// m.nazban. A tick in "Osnovni" makes an account the only main account.
class Banke : public ProgramRegister {
    Q_OBJECT
public:
    explicit Banke(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override { rowShown(row); }
    void nameFound(const QString &name) override;
    bool cellChanged(const data::RegisterRecord &row, const QString &field, const QVariant &value) override;
};

}  // namespace lagerko
