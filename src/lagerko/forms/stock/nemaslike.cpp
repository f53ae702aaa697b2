/*
 * Shows a notice for an unknown article code and, once it is closed, opens the entry of requested
 * goods for that code. The closing event only queues the entry, which then runs from the event
 * loop without needing the notice any more.
 */
#include "lagerko/forms/stock/nemaslike.h"

#include "common/ui/enterkeys.h"
#include "lagerko/forms/masterdata/slikarobe.h"
#include "lagerko/forms/stock/trazenaroba.h"
#include "lagerko/proc/masterdata/pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lagerko {

Nemaslike::Nemaslike(Session &s, const QString &sifrob, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), s_(s), sifrob_(sifrob.trimmed())
{
    setObjectName(u"nemaslike"_s);
    setWindowTitle(QString());
    picture_ = malaSlika(s.settings, sifrob_);
    // An empty path means the code has no small picture, so the general one stands in.
    if (picture_.isEmpty())
        picture_ = s.settings.locate(u"bk.jpg"_s);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(u"Ne postoji ta sifra robe u bazi!"_s, this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto *slika = new SlikaRobe(this);
    slika->setObjectName(u"slika"_s);
    slika->setMinimumSize(240, 180);
    slika->showFile(picture_);
    layout->addWidget(slika, 1);
    auto *zatvori = new QPushButton(u"Zatvori"_s, this);
    connect(zatvori, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(zatvori, 0, Qt::AlignCenter);
    ui::installEnterKeys(this);
    zatvori->setFocus();
}

void Nemaslike::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A refused close leaves the notice open and must not start the entry; entered_ keeps a second
    // close from starting another.
    if (entered_ || !e->isAccepted())
        return;
    entered_ = true;
    // the entry opens once the notice has gone, over the window it was shown beside
    Session &s = s_;
    // The handler takes copies and hangs on the application, because the notice may be destroyed
    // before it runs. The guarded pointer turns null if the parent goes too, and the entry then
    // opens without one; the session must outlive the handler.
    const QString sifrob = sifrob_;
    QPointer<QWidget> over = parentWidget();
    QTimer::singleShot(0, qApp, [&s, sifrob, over] {
        Trazenaroba entry(s, sifrob, QString(), over);
        entry.exec();
    });
}

}  // namespace lagerko
