#pragma once

#include "common/data/entrylines.h"
#include "lagerko/forms/receipts/receiptboxes.h"
#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/proc/receipts/transfersave.h"

#include <memory>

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
    void opened() override;
    void takeHeader() override;
    void lineStarted() override;
    void lineShown(int row) override;
    QHash<QString, Decimal> totals() const override;

private:
    void buildHeader();
    void buildLines();
    void fillHeader(const TransferHeader &h);
    bool partnerLeft();
    bool articleLeft();
    void commitLine();

    data::LineBuffer<TransferLine> &lines_;  // the session's
    TransferHeader &h_;

    QLineEdit *brdok_, *brdoki_;
    ui::CodeBox *magacinz_;
    std::unique_ptr<PartnerBoxes> partner_;
    ui::DateBox *datum_, *valuta_, *datrac_;
    ui::NumberBox *zavisni_;

    std::unique_ptr<ArticleBoxes> article_;
    ui::NumberBox *paketa_, *kolicina_, *ncena_, *marza_, *pcena_;
};

}  // namespace lagerko
