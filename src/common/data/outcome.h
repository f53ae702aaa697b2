#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace data {

// What became of a step of an open document: done, refused (with what the
// user is told), or given up by the user (a lock they stopped waiting for),
// when nothing more is said. The entry shell is the one place that shows a
// refusal.
struct Outcome {
    enum class Kind { Done, Refused, GivenUp };
    Kind kind = Kind::Done;
    QString title{};
    QString text{};

    static Outcome done() { return {}; }
    static Outcome refused(const QString &text, const QString &title = QStringLiteral("Upozorenje"))
    {
        return {Kind::Refused, title, text};
    }
    static Outcome givenUp() { return {Kind::GivenUp}; }
    // Done, or given up: the user has been told what there is to tell.
    static Outcome of(bool done) { return done ? Outcome() : givenUp(); }
    bool isDone() const { return kind == Kind::Done; }
    bool isRefused() const { return kind == Kind::Refused; }
};

// A record looked up by its code, or the refusal the user is told when
// there is none.
template <class T>
class Found {
public:
    Found(T record) : record_(std::move(record)) {}  // NOLINT: implicit on purpose
    Found(Outcome refusal) : refusal_(std::move(refusal)) {}  // NOLINT

    explicit operator bool() const { return record_.has_value(); }
    const T &operator*() const { return *record_; }
    const T *operator->() const { return &*record_; }
    const std::optional<T> &record() const { return record_; }
    // Where only the record counts.
    operator std::optional<T>() const { return record_; }  // NOLINT: implicit on purpose
    // Refused with its title and text when nothing was found, done otherwise.
    const Outcome &refusal() const { return refusal_; }

private:
    std::optional<T> record_;
    Outcome refusal_;
};

}  // namespace data
