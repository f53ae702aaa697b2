#pragma once

#include "lagerko/forms/shared/programdocumentlist.h"

#include <QPointer>

namespace lagerko {

// "Uvozne kalkulacije": the import costings of a warehouse, opened in
// uikalku, deleted with their stock taken back, printed on kalkul, posted
// as "KAU"; "Specifikacija" opens the period specification of costings.
class Kalkulacu : public ProgramDocumentList {
    Q_OBJECT
public:
    Kalkulacu(Session &s, QWidget *parent = nullptr);

    static ProgramListDescription listDescription();

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override;
    void removeDocument(const ui::DocumentContext &c) override;
    void print(const ui::DocumentContext &c) override;
};

}  // namespace lagerko
