#pragma once

#include "common/data/registertable.h"
#include "common/ui/registerdescription.h"

#include <QHash>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class CheckedBox;
class RegisterModel;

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
    // "Preuzmi" or Enter in the list hands this row over; the form then closes.
    virtual void takenOver(const data::RegisterRecord &) {}
    // The search by name found this name (blank when it found none).
    virtual void nameFound(const QString &) {}
    // Search `which` found this value (0 is the search, 1 the first of
    // moreSearches, ...); the search by name also tells nameFound().
    virtual void found(int which, const QString &value);
    // The form went into this mode.
    virtual void modeChanged(Mode) {}
    // Fills in the values of the columns that are not the table's own, for
    // each page of the list as it is read.
    virtual void addDetails(QList<data::RegisterRecord> &) const {}
    // A look-up box got the focus from the user while an entry is open: the
    // code it takes then; nothing keeps what it holds.
    virtual std::optional<QString> codeOffered(const RegisterField &) { return std::nullopt; }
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
    // "Prihvati" of a new row: the new row's id; nothing when it was not
    // written (the user was told why; the entry stays open).
    virtual std::optional<qint64> insertEntry(const QString &code, const QVariantMap &values);
    // "Prihvati" of an edit of row `id` as "Ispravka" loaded it; nothing when
    // it was not written (the user was told why; the entry stays open).
    virtual std::optional<data::RegisterTable::Update> updateEntry(qint64 id, const QString &code, const QVariantMap &values,
                                                                   const data::RegisterRecord &loaded);
    // "Brisanje" after the question: true when the row went.
    virtual bool removeEntry(const data::RegisterRecord &row);

    data::RegisterTable &table() { return table_; }
    QTableView *list() const { return grid_; }
    const QString &listTag() const;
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
    std::optional<QString> lookedUpName(const RegisterLookup &l, const QString &code) const;
    void showName(qsizetype field, const QString &code);
    bool codeFree() const;
    bool codeLeft();

    void unos();
    void ispravka();
    void brisanje();
    void preuzmi();
    void enterInList();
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
    QHash<qsizetype, QLineEdit *> names_;  // beside the look-up boxes, by field
    QList<CheckedBox *> checked_;
    QBoxLayout *besideList_, *besideBoxes_;
    QAction *unos_, *ispravka_, *brisanje_, *preuzmi_, *prihvati_, *odustani_;
};

}  // namespace ui
