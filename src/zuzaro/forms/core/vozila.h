#pragma once

#include "zuzaro/forms/core/workshopregister.h"

#include <optional>

class QLineEdit;

namespace zuzaro {

// "Evidencija vozila": the vehicle register and picker. The vehicle under
// the cursor is published in the publics (m.vozilo, ...) on every row
// change; "Preuzmi" and Enter publish it and close. A right click on the
// list toggles the vehicle's notes mark (cyan rows); "Napomena" opens the
// vehicle's notes. The searches by plate and chassis stand on the nearest
// key as their box is left; "Nađi" goes through the owners' names.
class Vozila : public WorkshopRegister {
    Q_OBJECT
public:
    explicit Vozila(Session &s, QWidget *parent = nullptr);

    // The background of a vehicle marked as having notes.
    static QColor markedColour() { return QColor(219, 248, 248); }

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void entryStarted() override;
    void takenOver(const data::RegisterRecord &row) override;
    std::optional<QString> lookedUpName(const ui::RegisterLookup &l, const QString &code) const override;
    std::optional<QString> codeOffered(const ui::RegisterField &f) override;
    void codeChosen(const ui::RegisterField &f, const QString &code, const QString &name) override;
    Written write(const Entry &entry) override;
    bool removeEntry(const data::RegisterRecord &row) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void publish(const data::RegisterRecord &row);
    void showOwner(const QString &kupdob);
    void searchNearest(QLineEdit *box);
    void nadji();
    void toggleMark(const QPoint &at);
    void napomena();

    QLineEdit *plate_ = nullptr;       // the detail box "Registarska oznaka:"
    QLineEdit *ownerName_ = nullptr;   // name, address and place of the owner, from kupdob
    QLineEdit *ownerAddress_ = nullptr;
    QLineEdit *ownerPlace_ = nullptr;
    QLineEdit *byPlate_ = nullptr;     // the searches
    QLineEdit *byChassis_ = nullptr;
    QLineEdit *byOwner_ = nullptr;
    std::optional<QString> ownerFoundAt_;  // the code "Nađi" found last
    std::optional<qint64> editing_;        // the vehicle "Ispravka" opened
    int lastTipmot_ = 0;                   // the engine the last vehicle shown has
    bool plateRefused_ = false;
};

}  // namespace zuzaro
