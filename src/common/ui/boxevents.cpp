/*
 * Turns Qt focus events into callbacks for the user entering or leaving a box. Each call installs
 * a filter that has the box as its parent, so the two go away together. byTheUser drops focus
 * changes caused by windows, popups or a refusal. The filters return false throughout, so the box
 * still handles its own focus events.
 */
#include "common/ui/boxevents.h"

#include "common/ui/checkedbox.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace ui {
namespace {

// While a refused box takes the focus back, the box the focus was going to
// is not left by the user.
int refocusing = 0;

bool byTheUser(const QWidget *box, const QEvent *e)
{
    const Qt::FocusReason why = static_cast<const QFocusEvent *>(e)->reason();
    return refocusing == 0 && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason
           && box->window()->isVisible();
}

class LeaveFilter : public QObject {
public:
    LeaveFilter(QWidget *box, std::function<bool()> left) : QObject(box), box_(box), left_(std::move(left)) {}

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusOut || !byTheUser(box_, e))
            return false;
        if (auto *checked = qobject_cast<CheckedBox *>(box_); checked && !checked->acceptable())
            return false;  // the box refuses its text itself
        if (!left_()) {
            // setFocus delivers focus events while it runs, so the count must be raised around it.
            // Without it, the box being passed over could refuse as well and the two would pull
            // the focus back and forth.
            ++refocusing;
            box_->setFocus(Qt::OtherFocusReason);
            --refocusing;
        }
        return false;
    }

private:
    QWidget *box_;
    std::function<bool()> left_;
};

class EnterFilter : public QObject {
public:
    EnterFilter(QWidget *box, std::function<void()> entered) : QObject(box), box_(box), entered_(std::move(entered)) {}

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && byTheUser(box_, e))
            entered_();
        return false;
    }

private:
    QWidget *box_;
    std::function<void()> entered_;
};

}  // namespace

void whenLeft(QWidget *box, std::function<bool()> left)
{
    box->installEventFilter(new LeaveFilter(box, std::move(left)));
}

void whenEntered(QWidget *box, std::function<void()> entered)
{
    box->installEventFilter(new EnterFilter(box, std::move(entered)));
}

}  // namespace ui
