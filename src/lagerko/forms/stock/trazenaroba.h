#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ui {
class BoxPanel;
class CodeBox;
class NumberBox;
}  // namespace ui

namespace lagerko {

// "Trazena roba": records one request of goods that stock did not meet, for
// the article code and name it is opened with (the code need not be an
// article). The partner may be left empty or be a code beginning with "GR"
// that no partner has; the salesperson is the one chosen under
// "KOMERCIJALISTA:" or else the logged-in user. "Upisi" appends the request,
// tells the worker code stored and closes; "Odustani" closes.
class Trazenaroba : public QDialog {
    Q_OBJECT
public:
    Trazenaroba(Session &s, const QString &sifrob, const QString &nazrob, QWidget *parent = nullptr);

private:
    void upisi();

    Session &s_;
    ui::BoxPanel *boxes_;
    QLineEdit *sifrob_, *naziv_, *napomena_, *oem_, *nazkom_;
    ui::CodeBox *kupdob_;
    ui::NumberBox *kolicina_;
    QComboBox *komercijalista_;
};

}  // namespace lagerko
