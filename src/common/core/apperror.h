/*
 * Carries an error's message, number, line text and place of origin to whoever catches it; all of
 * it is set at construction and only read afterwards.
 */
#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace core {

// An unexpected run-time error: what the error handler logs and shows.
class AppError : public std::runtime_error {
public:
    // The default for `where` is evaluated at the call, so a directly constructed AppError names
    // the caller's routine and line.
    explicit AppError(const QString &message, int number = 1, const QString &lineText = {},
                      std::source_location where = std::source_location::current());

    int number() const { return number_; }
    const QString &message() const { return message_; }
    const QString &lineText() const { return lineText_; }
    const QString &routine() const { return routine_; }
    int line() const { return line_; }

private:
    int number_;
    QString message_;
    QString lineText_;
    QString routine_;
    int line_;
};

}  // namespace core
