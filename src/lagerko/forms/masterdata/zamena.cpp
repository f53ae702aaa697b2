/*
 * Collects an old and a new article code and passes them to zamena, which does the replacement.
 * The old code must belong to an article and the new one must not; the boxes check this
 * themselves, and uradi checks both once more before it acts.
 */
#include "lagerko/forms/masterdata/zamena.h"

#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "lagerko/forms/masterdata/articlebox.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/articlecode.h"
#include "lagerko/proc/masterdata/goods.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

Zamena::Zamena(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(QStringLiteral("zamena"));
    setWindowTitle(QStringLiteral("Zamena sifara"));
    s_.m.sifrob = Publics::blanks(13);

    stara_ = articleBox(s_, QStringLiteral("stara"), this);
    connect(stara_, &ui::CodeBox::named, this, [this](const QString &code) {
        // Padded to 13 places like the blanks set above: a code of 5 characters gets 8 blanks.
        if (!code.isEmpty())
            s_.m.sifrob = code.leftJustified(13, u' ');
    });
    // the new code is refused when an article has it already
    nova_ = new ui::CodeBox(QStringLiteral("roba"), this);
    nova_->setObjectName(QStringLiteral("nova"));
    nova_->setMaxLength(13);
    // The lookup is turned round: a code that has a name gives nullopt, which the box treats as
    // unknown and refuses with this message. A free code gives an empty name and passes.
    nova_->setLookup(
        [this](const QString &code) { return nazivRobe(s_.db(), code) ? std::nullopt : std::optional<QString>(QString()); },
        QStringLiteral("VEC POSTOJI TAKVA ROBA"));
    connect(nova_, &ui::CheckedBox::refused, this, [this](const QString &why) { poruka(s_, why); });

    auto *uradi = new QPushButton(QStringLiteral("Uradi"), this);
    connect(uradi, &QPushButton::clicked, this, &Zamena::uradi);
    ui::formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { close(); });

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Stara sifra:"), stara_);
    boxes->addRow(QStringLiteral("Nova sifra:"), nova_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(uradi);
    ui::installEnterKeys(this);
    stara_->setFocus();
}

void Zamena::uradi()
{
    if (!ui::checkBoxes({stara_, nova_}))
        return;
    // Closes only after success; otherwise both codes stay in their boxes for another try.
    if (zamena(s_, stara_->text(), nova_->text()))
        close();
}

}  // namespace lagerko
