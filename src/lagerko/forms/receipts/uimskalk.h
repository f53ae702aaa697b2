#pragma once

#include "common/ui/entrylines.h"
#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/transfersave.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

// "Međuskladišnica": a transfer out of a source warehouse into a
// destination, its lines with the article, quantity, purchase and
// wholesale price.
class Uimskalk : public ProgramDocumentEntry {
    Q_OBJECT
public:
    Uimskalk(Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr);

    // The transfer as the save would write it now.
    Transfer transfer() const;

protected:
    bool open() override;
    SaveResult save() override;
    void lineStarted() override;
    void lineShown(int row) override;
    QHash<QString, Decimal> totals() const override;

private:
    void buildHeader();
    void buildLines();
    void fillHeader(const TransferHeader &h);
    void showPartner();
    bool articleLeft();
    bool tariffLeft();
    void commitLine();

    ui::LineBuffer<TransferLine> lines_;
    TransferHeader h_;
    Decimal stopa_;
    Decimal ambkol_;

    QLineEdit *brdok_, *nazdob_, *adresa_, *mesto_, *brdoki_;
    ui::CodeBox *magacinz_, *kupdob_;
    ui::DateBox *datum_, *valuta_, *datrac_;
    ui::NumberBox *zavisni_;

    ui::CodeBox *sifrob_, *tarifa_;
    QLineEdit *naziv_, *jm_;
    ui::NumberBox *ambkolBox_, *paketa_, *kolicina_, *naLageru_, *stockNcena_, *stockPcena_, *ncena_, *stopaBox_,
        *marza_, *pcena_;
};

}  // namespace lagerko
