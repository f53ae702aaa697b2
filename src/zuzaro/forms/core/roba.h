#pragma once

#include "zuzaro/forms/core/programregister.h"

class QLineEdit;

namespace zuzaro {

// "Roba": the goods of the trade container, read-only, with the stock on
// hand and the prices of the current article in warehouse m.magacin, "02"
// when it opens. The goods pick-list of the workshop.
class Roba : public ProgramRegister {
    Q_OBJECT
public:
    explicit Roba(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showStock();

    QLineEdit *magacin_;
    QLineEdit *kolicina_, *pcena_, *mpcena_;
    bool focused_ = false;
};

}  // namespace zuzaro
