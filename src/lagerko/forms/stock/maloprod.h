#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/stock/maloprod.h"

class QLineEdit;
class QPushButton;

namespace ui {
class NumberBox;
}

namespace lagerko {

// "Maloprodajne cene": every stocked article with its retail price, which
// the user types over in "MP cena bez PDV"; four prints on llista and the
// export LAGER. Closing writes the prices typed, and only those, to the
// stock rows of warehouse "01", in one unit.
class Maloprod : public ProgramReport {
    Q_OBJECT
public:
    explicit Maloprod(Session &s, QWidget *parent = nullptr);

    // A print as its button makes it, not shown.
    std::unique_ptr<QTextDocument> printed(RetailPrint p);

protected:
    QList<QVariantMap> makeRows() override;
    QVariantMap printValues(const QString &layout) const override;
    void made() override;
    void printing() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nadji(const QString &field, const QLineEdit *box);
    void headerClicked(int column);

    QLineEdit *sifra_;
    QLineEdit *naziv_;
    ui::NumberBox *manja_;
    ui::NumberBox *veca_;
    QPushButton *manjaOn_;
    QPushButton *vecaOn_;
    QPushButton *nadjiSifru_;
    RetailPrint print_ = RetailPrint::SaCenom;
};

}  // namespace lagerko
