#pragma once

#include "lagerko/forms/shared/programwidelist.h"
#include "lagerko/proc/offers/offerprints.h"

#include <QPointer>

namespace ui {
class BoxPanel;
}

namespace lagerko {

class Kopipon;

// "Ponude": the offers of every warehouse in date order. "Nova" proposes the
// highest number plus one; "Izmena" claims the offer for its entry, and
// "Brisanje" is refused while an entry has it. Six prints, the export of
// the lines and the copy to another customer; the list is read again when
// an entry or the copy closes.
class Ponude : public ProgramWideList {
    Q_OBJECT
public:
    explicit Ponude(Session &s, QWidget *parent = nullptr);

protected:
    void removeDocument(const QString &brdok) override;
    void newDocument() override;
    void rowChosen(const QVariantMap &row) override;

private:
    void print(OfferPrint print, OfferCurrency currency);
    void copy();

    QPointer<Kopipon> copy_;
};

// "Kopiranje ponuda": the offer of its label under the next number to the
// customer its box shows (empty: to none).
class Kopipon : public QWidget {
    Q_OBJECT
public:
    Kopipon(Session &s, const QString &brdok, QWidget *parent = nullptr);

signals:
    // The copy was made under this number.
    void copied(const QString &brdok);

private:
    void uradi();

    Session &s_;
    QString brdok_;
    ui::BoxPanel *boxes_;
};

}  // namespace lagerko
