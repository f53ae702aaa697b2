#pragma once

#include <QHash>
#include <QStringList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace app {

// Shows a form just made by an opener: deleted when closed.
void showForm(QWidget *form);
// Brings an open form to the front: restored, raised and activated.
void bringUp(QWidget *form);

// The forms that a program's menu and its other forms open by name, the name
// being the form's objectName. `Context` is what every form is opened over
// (the program's session). A form is reachable once its opener is added, and
// it is open at most once: opening it again brings up the open one.
template <class Context>
class FormRegistry {
public:
    // Makes the form over `c` (shown by the registry), or runs a procedure
    // that has its own window and returns nullptr.
    using Opener = std::function<QWidget *(Context &c, QWidget *parent)>;

    // Adds or replaces the opener of `name`.
    void add(const QString &name, Opener opener) { openers_.insert(name, std::move(opener)); }
    bool has(const QString &name) const { return openers_.contains(name); }
    QStringList names() const { return openers_.keys(); }

    // The one way to open a form: a form of that name opened here and still
    // open is raised and activated instead of opening a second one. False
    // when no form of that name is registered.
    bool open(const QString &name, Context &c, QWidget *parent)
    {
        const auto it = openers_.constFind(name);
        if (it == openers_.cend())
            return false;
        if (QWidget *form = openForm(name)) {
            bringUp(form);
            return true;
        }
        const Opener opener = *it;  // an opener may run an event loop that opens others
        if (QWidget *form = opener(c, parent)) {
            open_.insert(name, form);
            showForm(form);
        }
        return true;
    }

    // The open form of `name`, or nullptr.
    QWidget *openForm(const QString &name) const
    {
        QWidget *form = open_.value(name);
        return form && form->isVisible() ? form : nullptr;
    }

private:
    QHash<QString, Opener> openers_;
    QHash<QString, QPointer<QWidget>> open_;
};

}  // namespace app
