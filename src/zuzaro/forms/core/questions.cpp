#include "zuzaro/forms/core/questions.h"

#include "common/ui/upitaj.h"

namespace zuzaro {
namespace {

bool ask(Session &s, QWidget *parent, ui::Upitaj::Question question)
{
    s.m.oli = QStringLiteral("N");
    s.m.oli = ui::Upitaj::ask(parent, question);
    return s.m.oli == u"D";
}

}  // namespace

bool upitaj(Session &s, QWidget *parent)
{
    return ask(s, parent, ui::Upitaj::Question::Delete);
}

bool upitaj1(Session &s, QWidget *parent)
{
    return ask(s, parent, ui::Upitaj::Question::Sure);
}

}  // namespace zuzaro
