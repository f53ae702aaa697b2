/*
 * Builds the boxes in which report windows let the user pick a partner, group, manufacturer or
 * article, plus a plain warehouse box. One table-like function describes each kind of choice, and
 * a single builder wires the code box from it. An accepted code flows from the box into the
 * session's shared fields and into the name box beside it; entering the box copies the shared
 * fields back. The session is captured by reference in the handlers, so it must outlive the panel.
 */
#include "lagerko/forms/shared/reportchoices.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"

#include <QLineEdit>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// The last two members are pointers to members of Publics. With them the handlers reach the right
// pair of session fields as s.m.*k.code and s.m.*k.name, without a switch of their own.
struct ChoiceKind {
    QString field, nameField, pickList, missing;
    int width;
    QString Publics::*code;
    QString Publics::*name;
};

ChoiceKind kind(Choice c)
{
    switch (c) {
    case Choice::Partner:
        return {u"kupdob"_s, u"nazkupdob"_s, u"komitenti"_s, u"Zao mi je ali takav komitent ne postoji"_s, 6,
                &Publics::sifkupdob, &Publics::nazkupdob};
    case Choice::Group:
        return {u"grupa"_s, u"nazgru"_s, u"grupe1"_s, u"Zao mi je ali ne postoji takva grupa!"_s, 4, &Publics::grupa,
                &Publics::nazgru};
    case Choice::Manufacturer:
        return {u"proizvod"_s, u"nazpro"_s, u"proizvod"_s, u"Zao mi je ali takav proizvodjac ne postoji"_s, 6,
                &Publics::proizvod, &Publics::nazpro};
    // The article leaves the switch and is answered by the return below, which also gives every
    // path a result.
    case Choice::Article:
        break;
    }
    return {u"sifrob"_s, u"nazrob"_s, u"roba"_s, u"Zao mi je ali takva roba ne postoji"_s, 13, &Publics::sifrob,
            &Publics::nazrob};
}

std::optional<QString> nameOf(Session &s, Choice c, const QString &code)
{
    switch (c) {
    case Choice::Partner: {
        const data::Found<Partner> p = findPartner(s.db(), code);
        return p ? std::optional<QString>(p->naziv) : std::nullopt;
    }
    case Choice::Group:
        return nazivGrupe(s, code);
    case Choice::Manufacturer:
        return nazivProizvodjaca(s, code);
    case Choice::Article:
        break;
    }
    return nazivRobe(s.db(), code);
}

}  // namespace

ui::CodeBox *choiceBox(Session &s, ui::BoxPanel &panel, Choice choice, const QString &caption, const QString &missing)
{
    const ChoiceKind k = kind(choice);
    ui::CodeBox *box = panel.code(k.field, caption, k.pickList, k.width);
    QLineEdit *name = ui::shown(panel.text(k.nameField, {}, 30, false));
    // The name box is stored as a plain QObject pointer, the type choiceName reads back before
    // casting it to QLineEdit.
    box->setProperty("choiceName", QVariant::fromValue(static_cast<QObject *>(name)));
    box->setLookup([&s, choice](const QString &code) { return nameOf(s, choice, code); }, missing.isEmpty() ? k.missing : missing);
    QObject::connect(box, &ui::CheckedBox::refused, box, [&s](const QString &why) { poruka(s, why); });
    QObject::connect(box, &ui::CodeBox::named, box, [&s, k, name](const QString &code, const QString &naziv) {
        if (code.trimmed().isEmpty()) {
            // No choice is held as blanks of the code's full width, for example four spaces for a
            // group, while an accepted code is stored trimmed.
            s.m.*k.code = Publics::blanks(k.width);
            s.m.*k.name = QString();
            name->clear();
            return;
        }
        s.m.*k.code = code.trimmed();
        s.m.*k.name = naziv;
        name->setText(naziv.left(30).trimmed());
    });
    const auto showChoice = [&s, k, box, name] {
        box->setText((s.m.*k.code).trimmed());
        // The name follows the box just filled: blanks in the session trim to an empty code, and
        // then no old name is shown.
        name->setText(box->text().isEmpty() ? QString() : (s.m.*k.name).left(30).trimmed());
        box->selectAll();
    };
    showChoice();  // the window opens on it
    ui::whenEntered(box, showChoice);
    return box;
}

QString choiceCode(const ui::CodeBox *box)
{
    return box->text().trimmed();
}

QLineEdit *choiceName(const ui::CodeBox *box)
{
    return qobject_cast<QLineEdit *>(box->property("choiceName").value<QObject *>());
}

QLineEdit *warehouseBox(Session &s, ui::BoxPanel &panel)
{
    QLineEdit *box = panel.text(QStringLiteral("magacin"), QStringLiteral("Magacin:"), 5);
    box->setText(QStringLiteral("01"));
    // Setting the text from code does not emit editingFinished, so the session's warehouse changes
    // only once the user finishes editing.
    QObject::connect(box, &QLineEdit::editingFinished, box, [&s, box] { s.m.magacin = box->text().trimmed(); });
    return box;
}

}  // namespace lagerko
