/*
 * Keeps the openers by form name and runs the one asked for, reporting an unknown name as false.
 */
#include "lagerko/forms/core/formregistry.h"

namespace lagerko {

void FormRegistry::add(const QString &name, FormOpener opener)
{
    openers_.insert(name, std::move(opener));
}

bool FormRegistry::open(const QString &name, Session &s, QWidget *parent) const
{
    const auto it = openers_.constFind(name);
    if (it == openers_.cend())
        return false;
    (*it)(s, parent);
    return true;
}

FormRegistry &FormRegistry::program()
{
    // The first call fills the registry; later calls return the same object.
    static FormRegistry forms = [] {
        FormRegistry r;
        registerProgramForms(r);
        return r;
    }();
    return forms;
}

}  // namespace lagerko
