/*
 * Builds a code box whose lookup reads the goods through the session's database and whose refusals
 * go to poruka.
 */
#include "lagerko/forms/masterdata/articlebox.h"

#include "common/ui/codebox.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"

namespace lagerko {

ui::CodeBox *articleBox(Session &s, const QString &name, QWidget *parent)
{
    auto *box = new ui::CodeBox(QStringLiteral("roba"), parent);
    box->setObjectName(name);
    box->setMaxLength(13);
    // Both lambdas hold the session by reference, so it has to outlive the box.
    box->setLookup([&s](const QString &code) { return nazivRobe(s.db(), code); },
                   QStringLiteral("Zao mi je ali takva roba ne postoji"));
    QObject::connect(box, &ui::CheckedBox::refused, box, [&s](const QString &why) { poruka(s, why); });
    return box;
}

}  // namespace lagerko
