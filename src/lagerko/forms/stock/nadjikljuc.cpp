/*
 * Collects up to ten key words in a modal dialog and searches the articles by them. The boxes
 * start with the words kept in the session's m; the search button stores the new words there, runs
 * the search and accepts the dialog, after which the caller reads the result from found().
 */
#include "lagerko/forms/stock/nadjikljuc.h"

#include "common/ui/boxevents.h"
#include "common/ui/enterkeys.h"
#include "common/ui/uppercaseedit.h"
#include "lagerko/proc/stock/keywordsearch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {

Nadjikljuc::Nadjikljuc(Session &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(u"nadjikljuc"_s);
    setWindowTitle(u"Pretrazivanje robe po kljucnim recima"_s);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Unesite kljucne reci, s tim da se polja popunjavaju redom:"_s, this));
    auto *boxes = new QGridLayout;
    auto *napravi = new QPushButton(u"Napravi"_s, this);
    const QStringList kept = zapamceneKljucne(s.m);
    for (int i = 0; i < 10; ++i) {
        auto *box = new ui::UpperCaseEdit(this);
        box->setObjectName(u"kljuc%1"_s.arg(i + 1));
        box->setMaxLength(20);
        // Fewer than ten kept words leave the remaining boxes empty, as value() gives an empty
        // string past the end.
        box->setText(kept.value(i));
        // Two columns of five, filled downwards: i = 7, the box kljuc8, goes to row 2 of column 1,
        // both counted from 0.
        boxes->addWidget(box, i % 5, i / 5);
        // the boxes are filled in order: an empty one ends the words
        if (i > 0)
            ui::whenLeft(box, [box, napravi] {
                if (box->text().trimmed().isEmpty())
                    napravi->setFocus();
                return true;
            });
        words_ << box;
    }
    layout->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    auto *obrisi = new QPushButton(u"Obrisi kljucne reci"_s, this);
    buttons->addWidget(napravi);
    buttons->addWidget(obrisi);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(napravi, &QPushButton::clicked, this, &Nadjikljuc::napravi);
    connect(obrisi, &QPushButton::clicked, this, &Nadjikljuc::obrisi);
    ui::installEnterKeys(this);
    words_.first()->setFocus();
}

void Nadjikljuc::napravi()
{
    QStringList words;
    for (const QLineEdit *box : std::as_const(words_))
        words << box->text();
    // Kept before the search, so the words are there next time even when nothing is found.
    zapamtiKljucne(s_.m, words);
    found_ = nadjikljuc(s_.db(), words);
    accept();
}

void Nadjikljuc::obrisi()
{
    // Only the boxes are emptied; the words in the session stay until the next search replaces
    // them.
    for (QLineEdit *box : std::as_const(words_))
        box->clear();
    words_.first()->setFocus();
}

}  // namespace lagerko
