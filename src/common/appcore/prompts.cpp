/*
 * Default answers for a Prompts class that does not override them: question refuses, the other two
 * end in message().
 */
#include "common/appcore/prompts.h"

namespace app {

bool Prompts::question(const QString &, const QString &)
{
    return false;
}

void Prompts::notice(const QString &title, const QString &text)
{
    message(title, text);
}

void Prompts::information(const QString &title, const QString &text)
{
    message(title, text);
}

}  // namespace app
