#pragma once

#include "common/app/formregistry.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

using FormRegistry = app::FormRegistry<Session>;

// The workshop's forms that the menu and the other forms open by name,
// filled on first use by every AreaForms there is.
FormRegistry &programForms();

// How the registry opens a form whose constructor is Form(Session &, QWidget *parent).
template <class Form>
FormRegistry::Opener opened()
{
    return [](Session &s, QWidget *parent) -> QWidget * { return new Form(s, parent); };
}

// Adds the pick-lists of every AreaForms over this session (F1 in a code
// box, ui::PickLists::program()); once per run, before the login.
void registerPickLists(Session &s);

// A folder's forms add themselves in a file of their own, with one object
// at namespace scope:
//
//   const AreaForms vehicleForms(
//       [](FormRegistry &forms) { forms.add(u"vozila"_s, ...); },
//       [](Session &s) { ui::PickLists::program().add(u"vozila"_s, ...); });
//
// so that no shared list names them. A form registered so enables its menu
// bar by itself.
class AreaForms {
public:
    using AddForms = void (*)(FormRegistry &forms);
    using AddPickLists = void (*)(Session &s);
    explicit AreaForms(AddForms forms, AddPickLists pickLists = nullptr);
};

}  // namespace zuzaro
