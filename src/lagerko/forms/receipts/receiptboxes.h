#pragma once

#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/documents/codelookups.h"
#include "lagerko/proc/receipts/costingline.h"
#include "lagerko/proc/session.h"

#include <QHash>
#include <QVariantMap>

#include <functional>
#include <optional>

class QLineEdit;

namespace ui {
class BoxPanel;
class CodeBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

// The supplier or partner of a document's header page: the code box (F1:
// komitenti) and its name, address and place beside it.
class PartnerBoxes {
public:
    explicit PartnerBoxes(ui::BoxPanel &b);
    ui::CodeBox *code() const { return code_; }
    // The partner's code and name, the address and place as registered.
    void show(Session &s, const QString &kupdob, const QString &nazdob);
    // The code box left or a partner picked: the partner typed is looked up
    // (lookPartner) into `kupdob` and `nazdob` and shown. An empty box clears
    // the partner when `emptyClears`, else keeps it. False when there is no
    // such partner (the user was told).
    bool left(Session &s, QString &kupdob, QString &nazdob, bool emptyClears);

private:
    ui::CodeBox *code_;
    QLineEdit *naziv_, *adresa_, *mesto_;
};

// The article of a line and its stock in the document's warehouse: code
// (F1: roba), name, unit, stock on hand, purchase and wholesale price, the
// package quantity; then the tariff code (F1: tarife) with its rate.
class ArticleBoxes {
public:
    // The boxes up to the package quantity; tariffBoxes() adds the tariff
    // where the page wants it.
    explicit ArticleBoxes(ui::BoxPanel &b);
    void tariffBoxes(ui::BoxPanel &b, const QString &caption);

    ui::CodeBox *code() const { return sifrob_; }
    ui::CodeBox *tariff() const { return tarifa_; }
    QString sifrob() const;
    QString naziv() const;
    QString jm() const;
    QString tarifa() const;
    const Decimal &ambkol() const { return ambkol_; }
    const Decimal &stopa() const { return stopa_; }
    void setStopa(const Decimal &stopa);

    // Leaving the code box: the article and its stock (robica over the
    // warehouse `publish` sets), none for an empty box; false when the code
    // is not there (told).
    bool articleLeft(Session &s, const std::function<void()> &publish, std::optional<ArticleShown> &found);
    // Leaving the tariff box: an empty one is refused without a message.
    bool tariffLeft(Session &s);
    // A new line: article and stock cleared.
    void clear();
    void show(const QString &sifrob, const QString &naziv, const QString &jm);

private:
    ui::CodeBox *sifrob_, *tarifa_ = nullptr;
    QLineEdit *naziv_, *jm_;
    ui::NumberBox *naLageru_, *nabcen_, *procen_, *ambkolBox_, *stopaBox_ = nullptr;
    Decimal ambkol_, stopa_;
};

}  // namespace lagerko
