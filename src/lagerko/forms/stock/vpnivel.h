#pragma once

#include "lagerko/forms/shared/programwidelist.h"

namespace lagerko {

// "VP nivelacije": the automatic levellings of every warehouse in date
// order; "Nova" runs the generation, "Brisi" deletes one with its lines of
// the same warehouse, number and date; the print of one (NIVEL) and the
// specification.
class Vpnivel : public ProgramWideList {
    Q_OBJECT
public:
    explicit Vpnivel(Session &s, QWidget *parent = nullptr);

protected:
    void newDocument() override;
    void removeDocument(const QString &brdok) override;
    void printDocument(const QVariantMap &row) override;
};

}  // namespace lagerko
