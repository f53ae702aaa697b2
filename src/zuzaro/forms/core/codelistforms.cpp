#include "zuzaro/forms/core/codelistforms.h"

#include "common/ui/picklists.h"
#include "zuzaro/forms/core/komitenti.h"
#include "zuzaro/forms/core/roba.h"
#include "zuzaro/forms/core/usluge.h"

namespace zuzaro {
namespace {

template <class Form>
ui::PickLists::Opener opener(Session &s)
{
    return [&s](QWidget *parent) {
        Form form(s, parent);
        return form.pick();
    };
}

}  // namespace

void registerCodeListPickLists(Session &s)
{
    ui::PickLists &lists = ui::PickLists::program();
    lists.add(QStringLiteral("komitenti"), QStringLiteral("kupdob"), opener<Komitenti>(s));
    lists.add(QStringLiteral("roba"), QStringLiteral("sifrob"), opener<Roba>(s));
    lists.add(QStringLiteral("usluge"), QStringLiteral("sifra"), opener<Usluge>(s));
}

}  // namespace zuzaro
