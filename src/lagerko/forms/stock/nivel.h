#pragma once

#include "lagerko/forms/shared/programwidelist.h"

namespace lagerko {

// "Nivelacije": the manual levellings of every warehouse in number order,
// their entry beside the list, the sum of every levelling, the print of one
// (nivel1) and the specification.
class Nivel : public ProgramWideList {
    Q_OBJECT
public:
    explicit Nivel(Session &s, QWidget *parent = nullptr);

protected:
    void removeDocument(const QString &brdok) override;
    void printDocument(const QVariantMap &row) override;
};

}  // namespace lagerko
