#pragma once

#include "lagerko/proc/session.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace lagerko {

// Opens a form (or runs a procedure that has its own window) over the session.
using FormOpener = std::function<void(Session &s, QWidget *parent)>;

// The forms that the menu and other forms open by name, the name being the
// form's objectName. A form is reachable once its opener is added here.
class FormRegistry {
public:
    // Adds or replaces the opener of `name`.
    void add(const QString &name, FormOpener opener);
    bool has(const QString &name) const { return openers_.contains(name); }
    // False when no form of that name is registered.
    bool open(const QString &name, Session &s, QWidget *parent) const;

    // The program's forms, filled once by registerProgramForms().
    static FormRegistry &program();

private:
    QHash<QString, FormOpener> openers_;
};

// Adds every form of the trade program to `forms` (programforms.cpp).
void registerProgramForms(FormRegistry &forms);

}  // namespace lagerko
