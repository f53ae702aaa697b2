/*
 * Prints the till-sale lines of one chosen day under its paragon number. One button runs it all in
 * stampanje(): number the day, read its lines, write them out, build the document and show it.
 * showPrint() is virtual, so a subclass can take the print elsewhere than the preview.
 */
#include "lagerko/forms/reports/para4.h"

#include "common/print/printing.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/reports/paragon.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;

Para4::Para4(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s)
{
    setObjectName(u"para4"_s);
    setWindowTitle(u"Stavke paragona"_s);
    auto *fields = new QFormLayout;
    dan_ = new ui::DateBox(this);
    dan_->setObjectName(u"datod"_s);
    dan_->setDate(QDate::currentDate());
    fields->addRow(u"Na dan:"_s, dan_);
    auto *print = new QPushButton(u"Stampanje"_s, this);
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &Para4::stampanje);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(print, 0, Qt::AlignRight);
    ui::installEnterKeys(this);
    ui::formKey(this, Qt::Key_Escape, u"Izlaz"_s, [this] { close(); });
    rememberWindow(s_, this);
    dan_->setFocus();
}

void Para4::stampanje()
{
    // An unusable date ends the run before the session or the data is touched.
    if (!dan_->check() || !dan_->date().isValid())
        return;
    const QDate day = dan_->date();
    s_.m.datod = day;
    // The number comes first: without one no lines are read, written or printed.
    const std::optional<int> number = numberDay(s_.db(), s_.ui(), day);
    if (!number)
        return;  // the user was told
    const TillDay lines = tillDay(s_.db(), day);
    s_.m.spvre = lines.spvre;
    writePara4(s_.db(), s_.settings.glavni, lines.rows);
    // A copy taken after datod and spvre are set; "brojpar" is added for this print alone.
    QVariantMap values = s_.m.values();
    values.insert(u"brojpar"_s, *number);
    // The window owns the document; a new print destroys the one before, and with it the pointer
    // lastPrint() gave out.
    doc_ = print::document(u"para4"_s, lines.rows, values);
    showPrint(*doc_);
}

void Para4::showPrint(QTextDocument &doc)
{
    print::preview(doc, windowTitle(), this);
}

}  // namespace lagerko
