/*
 * Keeps the message twice: as UTF-8 for what() and as a QString for message().
 */
#include "common/core/apperror.h"

namespace core {

AppError::AppError(const QString &message, int number, const QString &lineText, std::source_location where)
    : std::runtime_error(message.toStdString()),
      number_(number),
      message_(message),
      lineText_(lineText),
      routine_(QString::fromUtf8(where.function_name())),
      line_(static_cast<int>(where.line()))
{
}

}  // namespace core
