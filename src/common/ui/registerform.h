#pragma once

#include "common/data/registertable.h"
#include "common/ui/fieldbox.h"
#include "common/ui/registerdescription.h"

#include <QHash>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class CheckedBox;
class RegisterModel;

// What an edit that met another workstation's save is told; `fields` names
// the boxes that other save changed (none when it is not known), `accept`
// the button that writes the edit still open (none for a cell of a list).
QString changedMeanwhileMessage(const QString &fields, const QString &accept = {});
// What an edit of a row deleted meanwhile is told.
QString deletedMeanwhileMessage();

// The register shell: a read-only list over the table in the order of a tag,
// read as it is scrolled; the boxes of the current row; the buttons "Unos",
// "Ispravka", "Brisanje" (F8), "Preuzmi", "Prihvati", "Odustani"; Esc closes
// it and Enter in the list takes the row over where the column says so. A
// new row gets the next free code, drawn when it is written; an edit is
// written into the row it loaded, and only while nobody else changed that
// row meanwhile. A program's register fills in the hooks below; one whose
// rows are written by procedures of its own overrides the three writes.
class RegisterForm : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, New, Edit };

    // What "Prihvati" writes.
    struct Entry {
        std::optional<qint64> id;                      // the edited row; none for a new one
        QString code;                                  // what the code box holds, trimmed
        QVariantMap values;                            // every box's value by field, as they are stored
        const data::RegisterRecord *loaded = nullptr;  // the edited row as "Ispravka" read it
    };
    // What came of it.
    struct Written {
        enum class Outcome { Written, NotWritten, CodeTaken, NoFreeCode, Changed, Gone };
        Outcome outcome = Outcome::NotWritten;  // NotWritten: the user was told why
        qint64 id = 0;                          // the row written, or the row holding a taken code
    };

    RegisterForm(data::Database &db, RegisterDescription description, QWidget *parent = nullptr);
    ~RegisterForm() override;

    Mode mode() const { return mode_; }
    // Opened as a pick-list for a user whose level does not open the register:
    // the list can be browsed and a row taken over, nothing edited.
    void setEditingAllowed(bool allowed);
    bool editingAllowed() const { return editingAllowed_; }
    const RegisterDescription &description() const { return d_; }
    std::optional<data::RegisterRecord> currentRow() const;
    // Shows the register as a pick-list and waits: the row taken over by
    // "Preuzmi" or Enter, nothing after Esc or the close box.
    std::optional<data::RegisterRecord> pick();
    // Keeps the window's size and place in this INI file.
    void rememberGeometryIn(const QString &file);
    // Orders the list by `tag` and stands on the first row whose `field` is
    // `value` or sorts after it; past the last row when there is none.
    void standOnFirstFrom(const QString &tag, const QString &field, const QString &value);

signals:
    void closed();

protected:
    // The list's current row changed (also while a new entry or an edit is open).
    virtual void rowShown(const data::RegisterRecord &) {}
    // "Unos" proposed this code.
    virtual void codeProposed(const QString &) {}
    // "Unos" or "Ispravka" opened an entry (mode() tells which), the boxes filled.
    virtual void entryStarted() {}
    // "Preuzmi" or Enter in the list hands this row over; the form then closes.
    virtual void takenOver(const data::RegisterRecord &) {}
    // As takenOver, for a register whose hand-over depends on how: `column`
    // is the field of the column where Enter was pressed, empty for "Preuzmi".
    virtual void takenOverFrom(const data::RegisterRecord &row, const QString &column);
    // The search by name found this name (blank when it found none).
    virtual void nameFound(const QString &) {}
    // Search `which` found this value (0 is the search, 1 the first of
    // moreSearches, ...); the search by name also tells nameFound().
    virtual void found(int which, const QString &value);
    // Fills in the values of the columns that are not the table's own, for
    // each page of the list as it is read.
    virtual void addDetails(QList<data::RegisterRecord> &) const {}
    // A look-up box got the focus from the user while an entry is open: the
    // code it takes then; nothing keeps what it holds.
    virtual std::optional<QString> codeOffered(const RegisterField &) { return std::nullopt; }
    // The name of a look-up box's code; nothing when no row has it. By
    // default from the lookup's table in the register's own database.
    virtual std::optional<QString> lookedUpName(const RegisterLookup &l, const QString &code) const;
    // A look-up box was left with this code, or filled from its pick-list,
    // named `name`; an empty code for an empty box.
    virtual void codeChosen(const RegisterField &, const QString & /*code*/, const QString & /*name*/) {}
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
    // The code "Unos" shows; nothing when no code fits any more. By default
    // the last code plus one.
    virtual std::optional<QString> proposedCode();
    // Writes what "Prihvati" accepted. By default into the table, through
    // save(): a new row under its code (drawn now, or refused when typed and
    // taken), an edit only while the row still holds what "Ispravka" loaded.
    // A register whose rows a procedure of its program writes does it here.
    virtual Written write(const Entry &entry);
    // The form has entered mode `m`.
    virtual void modeEntered(Mode) {}
    // "Brisanje" after the question: true when the row went.
    virtual bool removeEntry(const data::RegisterRecord &row);

    // For a register's own searches and buttons.
    // Adds a row of the register's own above the list.
    void addAboveList(QLayout *row);
    // Adds a search of the register's own above the list: its caption, a box
    // of at most `width` capitals named `name` and the button `button`; the
    // button and Enter in the box run `search`. Like the list, it waits while
    // an entry is open. The form watches the box's events (eventFilter).
    QLineEdit *addOwnSearch(const QString &caption, const QString &name, int width, const QString &button,
                            std::function<void()> search);
    // Adds a button shown while browsing, after the shell's own.
    void addBrowseAction(QAction *action);
    // The tag the list is ordered by.
    const QString &listTag() const;
    // Orders the list by `tag` and makes row `id` current, or leaves it with
    // no current row (past its last row) when there is none; the list gets
    // the focus.
    void showFound(std::optional<qint64> id, const QString &tag);
    // Inside save(), for the default write(): adds the new row, under the typed code where the user
    // types it, otherwise under the next free code.
    virtual data::RegisterTable::Insert insertNew(const QString &typedCode, const QVariantMap &values);
    // A cell of an editable column was changed in the list: stores it into
    // the row unless another workstation changed that field meanwhile (then
    // says so). True when it was stored.
    virtual bool cellChanged(const data::RegisterRecord &row, const QString &field, const QVariant &value);

    data::RegisterTable &table() { return table_; }
    QTableView *list() const { return grid_; }
    // Reads the list again in its order and stands on row `id` (the first
    // row when it is gone or none is given).
    void showRow(std::optional<qint64> id);
    // Widgets of the register's own: in a column to the right of the list, or of the boxes.
    void placeBesideList(QWidget *w);
    void placeBesideBoxes(QWidget *w);

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QAction *action(const QString &text, void (RegisterForm::*slot)(), const QKeySequence &key = {});
    QWidget *makeBox(const RegisterField &f);
    QSize fittingSize() const;
    void setMode(Mode m);
    void reload(const QString &tag);
    void select(std::optional<qint64> id);
    void selectRow(int row);
    void fillBoxes(const data::RegisterRecord &r);
    void clearBoxes();
    QVariantMap typedValues() const;
    QVariantMap typedTexts() const;
    QWidget *firstBox() const;
    void currentChanged();
    QString changedCaptions(const data::RegisterRecord &now) const;
    void showName(qsizetype field, const QString &code);
    bool codeFree() const;
    // A code in use is refused as the box is left (`leaving`) or by "Prihvati".
    bool codeLeft(bool leaving);

    void unos();
    void ispravka();
    void brisanje();
    void preuzmi();
    void enterInList();
    void takeOver(const QString &column);
    QPushButton *addButton(QAction *a);
    void prihvati();
    void odustani();
    void trazi(int which);
    void zatvori() { close(); }

    struct Search {
        int which = 0;  // as found() numbers them
        RegisterSearch d;
        QLineEdit *box = nullptr;
        bool searching = false;
        QString last;
        qint64 lastId = 0;  // the row found last; 0 after a miss
    };

    RegisterDescription d_;
    data::RegisterTable table_;
    Mode mode_ = Mode::Browse;
    qint64 editId_ = 0;
    data::RegisterRecord loaded_;  // the row as "Ispravka" read it
    bool started_ = false;
    QString geometryFile_;
    bool editingAllowed_ = true;
    QList<Search> searches_;  // the search (when there is one) first
    std::optional<data::RegisterRecord> picked_;

    RegisterModel *model_;
    QTableView *grid_;
    QLineEdit *code_;
    QList<QWidget *> boxes_;  // as d_.fields
    QList<FieldBox> fieldBoxes_;  // the same, by their descriptions
    QHash<qsizetype, QLineEdit *> names_;  // beside the look-up boxes, by field
    QList<CheckedBox *> checked_;
    QBoxLayout *besideList_, *besideBoxes_;
    QAction *unos_, *ispravka_, *brisanje_, *preuzmi_, *prihvati_, *odustani_;
    QList<QAction *> browseActions_;
    QList<QWidget *> ownSearches_;  // boxes and buttons of addOwnSearch
    QHBoxLayout *buttons_;
};

}  // namespace ui
