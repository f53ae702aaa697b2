#pragma once

#include "zuzaro/forms/core/programregister.h"

class QLineEdit;

namespace zuzaro {

// "Komitenti": the partners of the trade container as the workshop keeps
// them, and its partner pick-list. A new partner gets its code when it is
// saved; the problematic-customer flag is the workshop's own; a partner that
// owns a vehicle or is named by a work order is not deleted.
class Komitenti : public ProgramRegister {
    Q_OBJECT
public:
    explicit Komitenti(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void codeProposed(const QString &code) override;
    void takenOverFrom(const data::RegisterRecord &row, const QString &column) override;
    std::optional<QString> proposedCode() override;
    Written write(const Entry &entry) override;
    bool removeEntry(const data::RegisterRecord &row) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void poNazivu();
    void poSifri();

    QLineEdit *naziv_ = nullptr, *sifra_ = nullptr;
    bool nameSearching_ = false;
    QString lastName_;
    data::RegisterRecord shown_;  // the partner shown last
    bool focused_ = false;
};

}  // namespace zuzaro
