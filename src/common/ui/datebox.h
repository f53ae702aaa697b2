#pragma once

#include "common/ui/checkedbox.h"

#include <QDate>

namespace ui {

// A date box: typed as 15.03.2026, 1.3.2026 or 15032026 and shown as
// dd.mm.yyyy. An impossible date or a year outside 1900 to 2100 is refused
// when the box is left, never turned into another date.
class DateBox : public CheckedBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // The date typed; invalid while the box is empty or holds a refused text.
    QDate date() const;
    void setDate(const QDate &d);
    // An empty box is accepted (no date) unless the form needs a date.
    void setEmptyAllowed(bool allowed) { emptyAllowed_ = allowed; }

    // The date of a typed text, or why it is refused.
    struct Parsed {
        QDate date;
        QString problem;  // empty for a good date and for an empty text
    };
    static Parsed parse(const QString &text);

protected:
    QString whyRefused() const override;
    void showAccepted() override;

private:
    bool emptyAllowed_ = true;
};

}  // namespace ui
