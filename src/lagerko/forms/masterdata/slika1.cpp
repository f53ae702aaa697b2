/*
 * Wraps a SlikaRobe in a modal dialog; the layout resizes it with the window, and that rescales
 * the picture.
 */
#include "lagerko/forms/masterdata/slika1.h"

#include "lagerko/forms/masterdata/slikarobe.h"

#include <QVBoxLayout>

namespace lagerko {

Slika1::Slika1(const QString &file, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("slika1"));
    setWindowTitle(QStringLiteral("Slika"));
    setModal(true);
    picture_ = new SlikaRobe(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    resize(640, 480);
    picture_->showFile(file);
}

// The reference points into picture_, so it must not outlive the dialog.
const QString &Slika1::file() const
{
    return picture_->file();
}

}  // namespace lagerko
