#pragma once

#include "lagerko/forms/shared/programwidelist.h"
#include "lagerko/proc/corrections/receiptcorrection.h"

namespace lagerko {

// "VRD - storno ulaza": the receipt reversals of every warehouse; their
// change and delete ask the master password.
class Vrd : public ProgramWideList {
    Q_OBJECT
public:
    Vrd(Session &s, QWidget *parent = nullptr) : Vrd(s, CorrectionKind::Vrd, parent) {}

protected:
    Vrd(Session &s, CorrectionKind kind, QWidget *parent);

    void removeDocument(const QString &brdok) override;
    void printDocument(const QVariantMap &row) override;
    // The print of the document on `layout`.
    void printOn(const QString &layout, const QString &brdok);

private:
    CorrectionKind kind_;
};

// "LOM - storno ulaza": the allowed breakages, with the write-off record
// "Stampanje rashoda" beside the print.
class Lom : public Vrd {
    Q_OBJECT
public:
    Lom(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
