#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/reports/partnergoods.h"

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// The customers of an article over kuprob's fields: "Magacin:" (the current
// warehouse), "Sifra robe:" (the program-wide article), the period, the
// quantity and value totals by "Saldo:" and "Stampanje kartice" on the
// layout kuprob, the period in m.oddat and m.dodat and the totals in m.saliz
// and m.saldo.
class ArticleBuyersWindow : public ProgramReport {
    Q_OBJECT
public:
    ui::CodeBox *articleBox() const { return sifrob_; }

protected:
    ArticleBuyersWindow(Session &s, ui::ReportDescription d, bool byCustomer, QWidget *parent);

    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;
    void printing() override;

private:
    QLineEdit *magacin_;
    ui::CodeBox *sifrob_;
    ui::CodeBox *kupdob_ = nullptr;  // promkup: the customer
    ui::DateBox *od_, *do_;
    ArticleBuyers made_;
};

// `kuprob`, "Kupci robe": one row per customer of the article.
class Kuprob : public ArticleBuyersWindow {
    Q_OBJECT
public:
    Kuprob(Session &s, QWidget *parent = nullptr);
};

// `promkup`, "Kupci robe": the article's lines to one customer.
class Promkup : public ArticleBuyersWindow {
    Q_OBJECT
public:
    Promkup(Session &s, QWidget *parent = nullptr);
};

// `robkup`, "Lager lista": the goods one customer bought in the period beside
// those it did not, priced in the warehouse of "Magacin:". A click on one of
// the not-bought side's "Sifra", "Naziv", "Jm" and "Prodajna cena", or Enter
// or Space there, marks the row for the offer ("D"); those cells show blue
// on a marked row and salmon on the others. Three prints of ropokup
// (kupljeno, nekupljeno as the button says) and two offers on ropokup1.
class Robkup : public ProgramReport {
    Q_OBJECT
public:
    Robkup(Session &s, QWidget *parent = nullptr);

    // The year counted as the current one; the workstation's until set.
    void setCurrentYear(int year) { year_ = year; }
    // The rows of the last offer (llista's fields).
    const QList<QVariantMap> &offer() const { return offer_; }

protected:
    QList<QVariantMap> makeRows() override;
    QVariantMap values() const override;
    QList<QVariantMap> printRows(const QString &layout) const override;
    QVariantMap printValues(const QString &layout) const override;
    void printing() override;

private:
    void offerOf(bool marked);

    QLineEdit *magacin_;
    ui::CodeBox *kupdob_;
    ui::DateBox *od_, *do_;
    int year_ = 0;
    QList<QVariantMap> offer_;
};

}  // namespace lagerko
