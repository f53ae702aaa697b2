#pragma once

#include "lagerko/proc/session.h"

#include <QTextDocument>
#include <QWidget>

#include <memory>

namespace ui {
class DateBox;
}

namespace lagerko {

// "Stavke paragona": "Stampanje" gives the day of "Na dan:" its paragon
// number, stamps it on the day's till-sale lines, writes them to para4.dbf in
// the working folder and prints them on the layout para4.
class Para4 : public QWidget {
    Q_OBJECT
public:
    explicit Para4(Session &s, QWidget *parent = nullptr);

    // "Stampanje"; the print is shown through showPrint().
    void stampanje();
    // The last print made.
    QTextDocument *lastPrint() const { return doc_.get(); }

protected:
    virtual void showPrint(QTextDocument &doc);

private:
    Session &s_;
    ui::DateBox *dan_;
    std::unique_ptr<QTextDocument> doc_;
};

}  // namespace lagerko
