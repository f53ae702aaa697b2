#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/stock/upolag.h"

#include <optional>

namespace ui {
class CodeBox;
}

namespace lagerko {

// "Uporedna lager lista": the stock and sales of a goods group here and in
// the two sister firms' databases, which the first build opens read only
// and closing the window closes; a stock cell of a database that has not
// the article is light red. Found by code, printed (upolag) and exported
// (uporedna).
class Upolag : public ProgramReport {
    Q_OBJECT
public:
    explicit Upolag(Session &s, QWidget *parent = nullptr);
    ~Upolag() override;

    // The sister databases, while they are open.
    const std::optional<Sestre> &sestre() const { return sestre_; }
    void nadji();
    void excel();

protected:
    QList<QVariantMap> makeRows() override;
    void closeEvent(QCloseEvent *e) override;

private:
    ui::CodeBox *grupa_;
    std::optional<Sestre> sestre_;
    data::Table fields_;
};

}  // namespace lagerko
