#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/stock/stocklist.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class CodeBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

class SlikaRobe;

// A quantity bound of the stock lists (a whole number 0..9999 named `name`)
// and its toggle beside it, "Neaktivan" while off and "Aktivan" while on.
QWidget *quantityBound(const QString &name, ui::NumberBox *&box, QPushButton *&toggle, QWidget *parent);

// "Lager lista": the stock of a warehouse article by article, narrowed by
// group, manufacturer and quantity, or the finds of a key-word search; the
// current article's picture, notes and prices after a rebate; marks for the
// offer with pictures; six prints and the export LAGER. Purchase prices are
// shown, printed and exported from level 10 only.
class Llista : public ProgramReport {
    Q_OBJECT
public:
    explicit Llista(Session &s, QWidget *parent = nullptr);

    // The filter window's "Napravi": the rows whose code (m.filsif) or
    // name (m.filnaz) holds `text`; an empty text leaves the list as it is.
    void filtriraj(const QString &text);
    // A print as its button makes it (its rows and values), not shown.
    std::unique_ptr<QTextDocument> printed(StockListPrint p);

protected:
    QList<QVariantMap> makeRows() override;
    QList<QVariantMap> printRows(const QString &layout) const override;
    QVariantMap printValues(const QString &layout) const override;
    void exportRows(const ui::ReportExport &e, const ::data::Table &fields, const QList<QVariantMap> &rows) override;
    void made() override;
    void printing() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBelow();
    void napraviPoKljucnim();
    void rowChanged();
    void showPrices();
    void rabatLeft();
    void nadjiSifru();
    void nadjiNaziv();
    void goTo(int row);
    void headerClicked(int column);
    void toggleMark(int row);
    void stampaj(StockListPrint p);
    void otvoriFilter(bool byCode);
    void trazenaRoba();
    void showCurrentPicture();
    QVariantMap current() const;

    ui::CodeBox *grupa_;
    ui::CodeBox *proizvod_;
    QLineEdit *magacin_;
    QLineEdit *sifra_;
    QLineEdit *naziv_;
    ui::NumberBox *manja_;
    ui::NumberBox *veca_;
    QPushButton *manjaOn_;
    QPushButton *vecaOn_;
    QPushButton *nadjiSifru_;
    SlikaRobe *picture_;
    QList<QLineEdit *> notes_;
    QLineEdit *nabavna_;
    QLineEdit *veleprodajna_;
    QLineEdit *saPdv_;
    ui::NumberBox *rabat_;
    QPushButton *ostale_;
    QCheckBox *vp_;
    QCheckBox *vppdv_;
    QCheckBox *mp_;
    StockListPrint print_ = StockListPrint::SaCenom;
    QList<QVariantMap> printed_;
};

// "Filter": the text that the stock list's rows must hold in their code or
// name; Esc gives up (m.filsif and m.filnaz false).
class Vidifilter : public QWidget {
    Q_OBJECT
public:
    Vidifilter(Session &s, Llista *list);

private:
    Session &s_;
};

}  // namespace lagerko
