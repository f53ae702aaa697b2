#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

#include <optional>

class QPlainTextEdit;

namespace lagerko {

// "Napomena": edits the note `napomena` of the document header of m.magacin
// and m.brdok in `table` (found by tag magbrdok when the editor opens).
// "Prihvati" writes it in one unit of work and closes; "Odustani" closes
// without writing. A write that does not get through keeps the editor open.
class NoteEditor : public QDialog {
    Q_OBJECT
public:
    NoteEditor(Session &s, const QString &table, QWidget *parent = nullptr);

protected:
    void accept() override;

private:
    Session &s_;
    QString table_;
    std::optional<qint64> header_;
    QPlainTextEdit *text_;
};

}  // namespace lagerko
