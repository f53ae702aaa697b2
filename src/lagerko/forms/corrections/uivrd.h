#pragma once

#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/corrections/receiptcorrection.h"

namespace lagerko {

// "VRD - storno ulaza": a receipt reversal, its header (supplier,
// warehouse, dates, invoice amount, dependent costs) and its lines, posted
// on the receipt side of stock by the save. A new line takes its prices from
// the stock row of the document's warehouse.
class Uivrd : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uivrd(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr)
        : Uivrd(s, CorrectionKind::Vrd, c, parent)
    {
    }

protected:
    Uivrd(Session &s, CorrectionKind kind, const ui::DocumentContext &c, QWidget *parent);

    void opened() override;
    void takeHeader() override;
    QVariantMap typedLine() const override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool articleLeft();

    CorrectionKind kind_;
};

// "Dozvoljeni lom": allowed breakage, the same entry on the LOM tables; a new
// line takes the article's newest purchase price.
class Uilom : public Uivrd {
    Q_OBJECT
public:
    Uilom(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr)
        : Uivrd(s, CorrectionKind::Lom, c, parent)
    {
    }
};

}  // namespace lagerko
