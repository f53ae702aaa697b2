#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace app {

// The forms that a program's menu and its other forms open by name, the name
// being the form's objectName. `Context` is what every form is opened over
// (the program's session). A form is reachable once its opener is added.
template <class Context>
class FormRegistry {
public:
    // Opens a form (or runs a procedure that has its own window) over `c`.
    using Opener = std::function<void(Context &c, QWidget *parent)>;

    // Adds or replaces the opener of `name`.
    void add(const QString &name, Opener opener) { openers_.insert(name, std::move(opener)); }
    bool has(const QString &name) const { return openers_.contains(name); }
    // False when no form of that name is registered.
    bool open(const QString &name, Context &c, QWidget *parent) const
    {
        const auto it = openers_.constFind(name);
        if (it == openers_.cend())
            return false;
        (*it)(c, parent);
        return true;
    }

private:
    QHash<QString, Opener> openers_;
};

}  // namespace app
