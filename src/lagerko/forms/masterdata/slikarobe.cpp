/*
 * Shows a picture file at the size of the label, keeping the loaded original in picture_ so that
 * each resize scales from it and loses no sharpness.
 */
#include "lagerko/forms/masterdata/slikarobe.h"

#include <QMouseEvent>

namespace lagerko {

SlikaRobe::SlikaRobe(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("slika"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(64, 48);
    // Ignored keeps the pixmap's own size from driving the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void SlikaRobe::showFile(const QString &path)
{
    // The same path is not read again, even if the file has changed.
    if (path == file_)
        return;
    file_ = path;
    picture_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    fit();
}

void SlikaRobe::fit()
{
    setPixmap(picture_.isNull() ? QPixmap()
                                : picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void SlikaRobe::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

void SlikaRobe::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    fit();
}

}  // namespace lagerko
