#pragma once

#include "lagerko/forms/shared/programregister.h"

namespace lagerko {

// "Text placanja": the payment texts of the invoices. Hands nothing over.
class Textpla : public ProgramRegister {
    Q_OBJECT
public:
    explicit Textpla(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
