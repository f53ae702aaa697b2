#pragma once

#include "common/data/registertable.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class RegisterModel;

// One edit box of a register, below the code box.
struct RegisterField {
    enum class Kind { Text, Number, Secret };
    QString name;     // the table's field
    QString caption;  // "Ime:"
    int width = 0;    // characters, or digits of a number (0 up to all nines)
    Kind kind = Kind::Text;
    bool capitals = true;  // letters turned to capitals as they are typed
    QString inputMask;
    // Secret: the stored form of what was typed. The box never shows a stored
    // value; left empty in an edit, the stored value stays as it is.
    std::function<QString(const QString &typed)> encode;
};

// One column of the register's list.
struct RegisterColumn {
    QString field;
    QString header;
    QString tag;                  // a click on the header orders the list by this tag
    bool enterTakesOver = false;  // Enter in this column takes the row over
};

// What a code-list register is: its table, list, boxes and code rule.
struct RegisterDescription {
    QString name;  // the form's objectName
    QString title;
    QString table;
    QString codeField;
    QString codeCaption;
    int codeWidth = 0;
    QString codeTag;
    bool codeTyped = false;    // the proposal may be overtyped; a code in use is refused
    QString duplicateMessage;  // shown then
    QList<RegisterColumn> columns;
    QList<RegisterField> fields;
    // The search by part of a name ("Trazi"); none when searchField is empty.
    QString searchField, searchTag, searchCaption;
};

// The register shell: a read-only list over the table in the order of a tag,
// the boxes of the current row, and "Unos", "Ispravka", "Brisanje",
// "Preuzmi", "Prihvati", "Odustani". Esc closes it. A new row gets the next
// free code, drawn when it is written; an edit is written into the row it
// loaded. A program's register fills in the hooks below.
class RegisterForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, New, Edit };

    RegisterForm(data::Database &db, RegisterDescription description, QWidget *parent = nullptr);
    ~RegisterForm() override;

    Mode mode() const { return mode_; }
    // Opened as a pick-list for a user whose level does not open the register:
    // the list can be browsed and a row taken over, nothing edited.
    void setEditingAllowed(bool allowed);
    bool editingAllowed() const { return editingAllowed_; }
    const RegisterDescription &description() const { return d_; }
    std::optional<data::RegisterRecord> currentRow() const;

protected:
    // The list's current row changed (also while a new entry or an edit is open).
    virtual void rowShown(const data::RegisterRecord &) {}
    // "Unos" proposed this code.
    virtual void codeProposed(const QString &) {}
    // "Preuzmi" or Enter in the list hands this row over; the form then closes.
    virtual void takenOver(const data::RegisterRecord &) {}
    // A search found this name (blank when it found none).
    virtual void nameFound(const QString &) {}
    // "Prihvati" asks this before it writes: false keeps the entry open (the
    // hook tells the user why). `typed` holds every box's text by field, a
    // secret as typed; `stored` is the edited row as stored, none for a new one.
    virtual bool entryAccepted(const QVariantMap &typed, const std::optional<data::RegisterRecord> &stored);
    // A message box with an OK button.
    virtual void message(const QString &title, const QString &text);
    // The question before a delete: true to delete.
    virtual bool confirmDelete();
    // Runs one write as one unit of work: false when nothing was written.
    virtual bool save(const std::function<void()> &write);

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void setMode(Mode m);
    void reload(const QString &tag);
    void select(std::optional<qint64> id);
    void selectRow(int row);
    void fillBoxes(const data::RegisterRecord &r);
    void clearBoxes();
    QVariantMap typedValues() const;
    QVariantMap typedTexts() const;
    QLineEdit *firstTextBox() const;
    void currentChanged();

    void unos();
    void ispravka();
    void brisanje();
    void preuzmi();
    void prihvati();
    void odustani();
    void trazi();

    RegisterDescription d_;
    data::RegisterTable table_;
    QList<data::RegisterRecord> rows_;
    QString order_;
    Mode mode_ = Mode::Browse;
    qint64 editId_ = 0;
    bool started_ = false;
    bool editingAllowed_ = true;
    bool searching_ = false;
    QString lastName_;

    RegisterModel *model_;
    QTableView *grid_;
    QLineEdit *code_;
    QList<QLineEdit *> boxes_;  // as d_.fields
    QLineEdit *search_ = nullptr;
    QPushButton *unos_, *ispravka_, *brisanje_, *preuzmi_, *prihvati_, *odustani_;
};

}  // namespace ui
