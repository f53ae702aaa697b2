/*
 * Gives the shared company form its table definition and current data, and sends its saves and
 * messages through the session.
 */
#include "lagerko/forms/masterdata/firma.h"

#include "lagerko/proc/masterdata/company.h"

namespace lagerko {

Firma::Firma(Session &s, QWidget *parent)
    : app::Firma(s.db().schema().at(QStringLiteral("parame")), podaciFirme(s.db()), QStringLiteral("PIB:"), parent), s_(s)
{
}

app::FirmWritten Firma::write(const app::PodaciFirme &typed, const app::PodaciFirme &)
{
    // The default outcome stands when upisiFirmu returns false.
    app::FirmWritten w;
    if (upisiFirmu(s_, typed))
        w.outcome = app::FirmWritten::Outcome::Written;
    return w;
}

void Firma::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

}  // namespace lagerko
