/*
 * Binds the shared company-data form to the workshop: the base gets the parame table and the
 * loaded values, and its write and message hooks reach storage and prompts through the session.
 */
#include "zuzaro/forms/core/firma.h"

namespace zuzaro {

Firma::Firma(Session &s, QWidget *parent)
    : app::Firma(s.service().schema().at(QStringLiteral("parame")), app::podaciFirme(s.service()), QStringLiteral("Pib:"),
                 parent),
      s_(s)
{
}

app::FirmWritten Firma::write(const app::PodaciFirme &typed, const app::PodaciFirme &loaded)
{
    return app::upisiFirmu(s_.service(), s_.ui(), typed, loaded);
}

void Firma::message(const QString &title, const QString &text)
{
    s_.ui().message(title, text);
}

}  // namespace zuzaro
