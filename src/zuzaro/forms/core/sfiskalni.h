#pragma once

#include "zuzaro/proc/core/fiscalreceipt.h"

#include <QDialog>

class QLineEdit;

namespace ui {
class NumberBox;
}

namespace zuzaro {

// "Stampanje slobodnih fiskalnih isecaka": a free receipt typed by hand,
// material and services each as quantity x price, their totals and the
// grand total counted again as each box is left. "Stampaj fiskalni" sends
// it as request "01000" and closes; a receipt that did not go leaves the
// window open as it was.
class Sfiskalni : public QDialog {
    Q_OBJECT
public:
    explicit Sfiskalni(Session &s, QWidget *parent = nullptr);

private:
    void count();
    void stampaj();

    Session &s_;
    ui::NumberBox *matKolicina_, *matCena_, *uslKolicina_, *uslCena_;
    QLineEdit *matUkupno_, *uslUkupno_, *ukupno_;
    QLineEdit *pib_;
};

// "Dnevni fiskalni izveštaj" (fiskalni) and "Brisanje artikala iz kase"
// (briart): "Da li ste sigurni?" with "DA", which hands the till's command
// cmd3.txt or cmd7.txt over and closes, and "NE", which closes.
class TillQuestion : public QDialog {
    Q_OBJECT
public:
    TillQuestion(Session &s, const QString &name, const QString &title, QString commandFile, QWidget *parent = nullptr);

private:
    Session &s_;
    QString commandFile_;
};

}  // namespace zuzaro
