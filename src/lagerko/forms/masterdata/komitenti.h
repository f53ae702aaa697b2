#pragma once

#include "lagerko/forms/shared/programregister.h"

class QLineEdit;

namespace lagerko {

// "Komitenti": the partners, and the partner pick-list of the program. A
// save writes the partner and its rows in the finance chart together, a new
// partner getting its code only then; three searches (part of the name, the
// code, the tax number); "Stampanje" prints the register in the list's order.
class Komitenti : public ProgramRegister {
    Q_OBJECT
public:
    explicit Komitenti(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void codeProposed(const QString &code) override;
    void takenOverFrom(const data::RegisterRecord &row, const QString &column) override;
    bool entryAccepted(const QVariantMap &typed, const std::optional<data::RegisterRecord> &stored) override;
    std::optional<QString> proposedCode() override;
    Written write(const Entry &entry) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void poNazivu();
    void poSifri();
    void poPibu();
    void stampanje();
    void refusePpl();

    QLineEdit *naziv_ = nullptr, *sifra_ = nullptr, *pib_ = nullptr;
    QLineEdit *ppl_ = nullptr;
    bool nameSearching_ = false;
    QString lastName_;
    data::RegisterRecord shown_;  // the partner shown last
    bool focused_ = false;
};

}  // namespace lagerko
