#include "zuzaro/forms/core/questions.h"

#include "common/ui/upitaj.h"

namespace zuzaro {

bool upitaj1(Session &s, QWidget *parent)
{
    s.m.oli = QStringLiteral("N");
    s.m.oli = ui::Upitaj::ask(parent, ui::Upitaj::Question::Sure);
    return s.m.oli == u"D";
}

}  // namespace zuzaro
