#pragma once

#include "lagerko/forms/shared/programreport.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// `prokol`, "Promet robe po kolicinama": sold, missed, stock and ever sold
// per article with the typed proposal "Porucujemo"; under the grid the
// current row's notes (each shown only when filled), its four prices and its
// thumbnail, a click on which opens the picture window.
class Prokol : public ProgramReport {
    Q_OBJECT
public:
    explicit Prokol(Session &s, QWidget *parent = nullptr);

    // The picture the thumbnail shows (the article's small picture or bk.jpg); empty: none.
    const QString &thumbnail() const { return thumbnail_; }

protected:
    QList<QVariantMap> makeRows() override;
    QVariantMap values() const override;
    void printing() override;
    void made() override;

private:
    void showCurrent();
    // The thumbnail's click: the picture window of the current row's article.
    void openPicture();

    QLineEdit *magacin_;
    ui::DateBox *od_, *do_;
    ui::CodeBox *proizvod_;
    QCheckBox *necu0_;
    QList<QLineEdit *> notes_;
    QLineEdit *eur_, *eurPdv_, *rsd_, *rsdPdv_;
    QLabel *picture_;
    QString thumbnail_;
};

}  // namespace lagerko
