#pragma once

#include "zuzaro/forms/workorders/workshopreport.h"

class QLineEdit;

namespace zuzaro {

// "Adresa vozila": the vehicles of a make and type, each with its owner's
// address and phones.
class Adrvoz : public WorkshopReport {
    Q_OBJECT
public:
    explicit Adrvoz(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;

private:
    QLineEdit *marka_, *tip_;
};

}  // namespace zuzaro
