/*
 * Shows the numbered pictures of an article as a grid of small boxes, each opening the larger
 * picture window on a click.
 */
#include "lagerko/forms/stock/slika.h"

#include "lagerko/forms/masterdata/slika1.h"
#include "lagerko/forms/masterdata/slikarobe.h"
#include "lagerko/proc/masterdata/pictures.h"

#include <QGridLayout>

namespace lagerko {

void showPicture(const QString &name, const QString &file, QWidget *parent)
{
    Slika1 window(file, parent);
    window.setObjectName(name);
    window.exec();
}

Pregslika::Pregslika(Session &s, const QString &sifrob, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pregslika"));
    setWindowTitle(QStringLiteral("Slika"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    constexpr int kPictures = 12, kAcross = 4;
    for (int i = 1; i <= kPictures; ++i) {
        // An empty path means there is no picture with this number.
        const QString file = numerisanaSlika(s.settings, sifrob, i);
        if (file.isEmpty())
            continue;
        auto *box = new SlikaRobe(this);
        box->setObjectName(QStringLiteral("slika%1").arg(i, 2, 10, QLatin1Char('0')));
        box->setMinimumSize(200, 150);
        box->showFile(file);
        // The path is captured by value, but the session by reference, so it must outlive the
        // dialog.
        connect(box, &SlikaRobe::clicked, this, [this, &s, file] {
            s.m.sifraslike2 = file;
            showPicture(QStringLiteral("slika2"), file, this);
        });
        // The place counts the pictures shown and not their numbers, so missing ones leave no gap.
        // The fifth one shown has place 4 and goes to row 1, column 0.
        const int place = int(files_.size());
        grid->addWidget(box, place / kAcross, place % kAcross);
        files_ << file;
    }
    resize(900, 520);
}

}  // namespace lagerko
