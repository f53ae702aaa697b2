/*
 * Runs a form over one database table: a list of rows with a panel of boxes below it, both built
 * in the constructor from the description. In browse mode the boxes follow the current row; adding
 * or editing disables the list until the entry is accepted or given up. On acceptance the boxes
 * are gathered into values and written in a transaction, an edit being checked against the row as
 * it was loaded, and the outcome decides whether the form goes back to browsing. The first show
 * loads the list. pick() runs the form modally and returns the row taken over.
 */
#include "common/ui/registerform.h"

#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formactions.h"
#include "common/ui/formgeometry.h"
#include "common/ui/grid.h"
#include "common/ui/letterbox.h"
#include "common/ui/linesbox.h"
#include "common/ui/numberbox.h"
#include "common/ui/registermodel.h"
#include "common/ui/typedtext.h"
#include "common/ui/upitaj.h"
#include "common/ui/uppercaseedit.h"
#include "common/ui/valuedelegate.h"
#include "common/data/seek.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

using Kind = RegisterField::Kind;

QLineEdit *textBox(const QString &name, int width, bool capitals, QWidget *parent)
{
    QLineEdit *box = capitals ? new UpperCaseEdit(parent) : new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    return box;
}

}  // namespace

// Both arguments may be empty. With fields "Naziv" the text reads "ovaj slog (Naziv)"; without
// fields the brackets go too. An empty `accept` ends the text with a full stop, for a change made
// in the list, where there is no entry left open to accept again.
QString changedMeanwhileMessage(const QString &fields, const QString &accept)
{
    const QString text = QStringLiteral("Drugi korisnik je u medjuvremenu izmenio ovaj slog%1. Vasa izmena nije upisana")
                             .arg(fields.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(fields));
    if (accept.isEmpty())
        return text + u'.';
    return text + QStringLiteral(": proverite podatke, pa pritisnite %1 da ih upisete ili Odustani.").arg(accept);
}

QString deletedMeanwhileMessage()
{
    return QStringLiteral("Slog je u medjuvremenu obrisan!");
}

// table_ is built from d_, because `description` has already been moved from. Members are
// initialised in the order of their declaration, so d_ has to stand before table_ in the class.
RegisterForm::RegisterForm(data::Database &db, RegisterDescription description, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), table_(db, d_.table, d_.code.field, d_.code.width)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);
    const data::Table &def = table_.definition();

    auto *layout = new QVBoxLayout(this);
    // The main search has the number 0 and the further ones count from 1, even when there is no
    // main search. The number in `which` can therefore differ from the position in searches_.
    if (!d_.search.field.isEmpty())
        searches_.append({0, d_.search, nullptr, false, {}});
    for (qsizetype i = 0; i < d_.moreSearches.size(); ++i)
        searches_.append({int(i) + 1, d_.moreSearches[i], nullptr, false, {}});
    for (qsizetype i = 0; i < searches_.size(); ++i) {
        Search &search = searches_[i];
        auto *row = new QHBoxLayout;
        const data::Field *name = def.field(search.d.field);
        // Without a name of its own, the main box is "trazi" and the one with the number 1 is
        // "trazi2"; the button adds "dugme", giving "trazi2dugme".
        const QString boxName = !search.d.box.isEmpty() ? search.d.box
                                : search.which == 0    ? QStringLiteral("trazi")
                                                       : QStringLiteral("trazi%1").arg(search.which + 1);
        search.box = textBox(boxName, name ? name->width : 32767, true, this);
        auto *label = new QLabel(search.d.caption, this);
        label->setBuddy(search.box);
        auto *find = new QPushButton(QStringLiteral("Trazi"), this);
        find->setObjectName(boxName + QStringLiteral("dugme"));
        find->setDefault(true);  // Enter in the search box searches
        // The position is captured rather than the reference, which would dangle if searches_ ever
        // moved its items.
        connect(find, &QPushButton::clicked, this, [this, i] { trazi(int(i)); });
        search.box->installEventFilter(this);
        row->addWidget(label);
        row->addWidget(search.box, 1);
        row->addWidget(find);
        layout->addLayout(row);
    }

    model_ = new RegisterModel(table_, d_.columns, this);
    if (d_.rowColour)
        model_->setRowColour(d_.rowColour);
    grid_ = makeGrid(model_, this);
    QList<int> widths;  // a column of another table as wide as its field there
    for (qsizetype i = 0; i < d_.columns.size(); ++i)
        widths << model_->format(int(i)).displayWidth();
    fitColumns(grid_, widths, d_.columns);
    // One editable column is enough to switch on editing for the grid and to give the model a
    // writer. The writer's false result tells that the value was not stored.
    if (std::any_of(d_.columns.cbegin(), d_.columns.cend(), [](const RegisterColumn &c) { return c.editable; })) {
        grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
        model_->setCellWriter([this](const data::RegisterRecord &row, const QString &field, const QVariant &value) {
            if (mode_ != Mode::Browse || !editingAllowed_)
                return false;
            // a tick in a check box moves the list to its row first
            const std::optional<data::RegisterRecord> at = currentRow();
            if (!at || at->id != row.id)
                select(row.id);
            return cellChanged(row, field, value);
        });
    }
    // Qt gives a view a new selection model when its model is set, so the grid's model has to be
    // in place before this connection and must not be exchanged later.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RegisterForm::currentChanged);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const RegisterColumn &c = d_.columns[column];
        if (mode_ != Mode::Browse || c.tag.isEmpty())
            return;
        // The row is noted before the reload, which rebuilds the list in another order; afterwards
        // it can be found again by its id alone.
        const std::optional<data::RegisterRecord> shown = currentRow();
        reload(c.tag);
        if (c.keepsRow && shown)
            select(shown->id);
        else
            selectRow(0);
    });
    model_->setDetails([this](QList<data::RegisterRecord> &rows) { addDetails(rows); });
    auto *middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    besideList_ = new QVBoxLayout;
    middle->addLayout(besideList_);
    layout->addLayout(middle, 1);

    // the boxes in columns of at most boxRows
    const int all = int(d_.fields.size()) + 1;
    // Both divisions round up. With 10 fields and boxRows 8 there are 11 boxes counting the code:
    // (11 + 7) / 8 gives 2 columns, and (11 + 1) / 2 gives 6 boxes in a column, so they split 6
    // and 5 rather than 8 and 3. The code box is counted even when it is hidden, and the max keeps
    // a boxRows of 0 from dividing by zero.
    const int columns = (all + std::max(d_.boxRows, 1) - 1) / std::max(d_.boxRows, 1);
    const int perColumn = (all + columns - 1) / columns;
    auto *panel = new QHBoxLayout;
    QFormLayout *form = nullptr;
    int placed = 0;
    auto place = [&](const QString &caption, QWidget *box) {
        // The first box meets this condition too, as 0 % perColumn is 0, so `form` is set before
        // its first use.
        if (placed++ % perColumn == 0) {
            form = new QFormLayout;
            panel->addLayout(form);
        }
        form->addRow(caption, box);
    };
    code_ = textBox(d_.code.field, table_.codeWidth(), true, this);
    // Clearing the flags here spares later steps the question: unos then proposes no code and puts
    // the focus in a field box. It has to happen before `shown` is read below.
    if (!table_.hasCode())
        d_.code.shown = d_.code.proposed = d_.code.typed = false;
    else if (def.field(d_.code.field)->type == data::FieldType::Numeric)  // a number the table counts
        code_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), code_));
    fitToWidth(code_, table_.codeWidth());
    code_->installEventFilter(this);
    // A hidden code box still exists, because fillBoxes, clearBoxes, setMode and prihvati use it
    // without asking.
    if (d_.code.shown)
        place(d_.code.caption, code_);
    else
        code_->hide();
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        const RegisterField &f = d_.fields[i];
        QWidget *box = makeBox(f);
        // boxes_, fieldBoxes_ and d_.fields run in step: one index means the same field in the
        // three of them, and names_ uses that index as its key. A box added out of order would put
        // values into the wrong field.
        boxes_ << box;
        if (f.kind != Kind::Code || f.lookup.table.isEmpty()) {
            place(f.caption, box);
            continue;
        }
        // the code with its name beside it
        auto *code = static_cast<CodeBox *>(box);
        auto *name = new QLineEdit(this);
        name->setObjectName(f.lookup.nameBox);
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
        if (const data::Table *other = table_.db().schema().table(f.lookup.table))
            if (const data::Field *n = other->field(f.lookup.nameField))
                fitToWidth(name, n->width);
        names_.insert(i, name);
        // The lookup is copied into the function, since the box keeps that function after the loop
        // variable `f` is gone.
        code->setLookup([this, l = f.lookup](const QString &c) { return lookedUpName(l, c); }, f.lookup.missing);
        connect(code, &CodeBox::named, this, [this, i, name](const QString &c, const QString &n) {
            name->setText(n);
            codeChosen(d_.fields[i], c, n);
        });
        // The filter sees the focus arrive in this box, which is when a code may be offered.
        code->installEventFilter(this);
        auto *pair = new QWidget(this);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(code);
        row->addWidget(name, 1);
        place(f.caption, pair);
    }
    besideBoxes_ = new QVBoxLayout;
    panel->addLayout(besideBoxes_);
    layout->addLayout(panel);

    buttons_ = new QHBoxLayout;
    unos_ = action(QStringLiteral("Unos"), &RegisterForm::unos);
    ispravka_ = action(QStringLiteral("Ispravka"), &RegisterForm::ispravka);
    brisanje_ = action(QStringLiteral("Brisanje"), &RegisterForm::brisanje, Qt::Key_F8);
    preuzmi_ = action(QStringLiteral("Preuzmi"), &RegisterForm::preuzmi);
    prihvati_ = action(QStringLiteral("Prihvati"), &RegisterForm::prihvati);
    odustani_ = action(QStringLiteral("Odustani"), &RegisterForm::odustani);
    for (QAction *a : {unos_, ispravka_, brisanje_, preuzmi_, prihvati_, odustani_})
        addButton(a);
    layout->addLayout(buttons_);

    // Closing has a key but no button in the row.
    action(QStringLiteral("Zatvori"), &RegisterForm::zatvori, Qt::Key_Escape);
    auto *enter = new QAction(QStringLiteral("Preuzmi red"), grid_);
    enter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    // The shortcut works just while the grid itself has the focus, so Enter in a box keeps its own
    // meaning.
    enter->setShortcutContext(Qt::WidgetShortcut);
    connect(enter, &QAction::triggered, this, &RegisterForm::enterInList);
    grid_->addAction(enter);

    installEnterKeys(this);
    // Comes after the widgets and actions are made, because setMode touches the grid, the boxes
    // and the six actions.
    setMode(Mode::Browse);
    resize(fittingSize());
}

RegisterForm::~RegisterForm() = default;

QPushButton *RegisterForm::addButton(QAction *a)
{
    addAction(a);
    QPushButton *b = actionButton(a, this);
    buttons_->addWidget(b);
    return b;
}

// Registers an action that setMode hides during an entry. The constructor has already run setMode
// by the time this can be called, so the visibility for the present mode is set here as well.
void RegisterForm::addBrowseAction(QAction *action)
{
    browseActions_ << action;
    addButton(action)->setVisible(mode_ == Mode::Browse);
    action->setVisible(mode_ == Mode::Browse);
}

// Adds a search whose work is done wholly by `search`: Enter in the box and a click on the button
// both call it, and trazi with its memory of the last match is not involved. The box and button
// join ownSearches_, so an open entry disables them together with the list.
QLineEdit *RegisterForm::addOwnSearch(const QString &caption, const QString &name, int width, const QString &button,
                                      std::function<void()> search)
{
    auto *row = new QHBoxLayout;
    QLineEdit *box = textBox(name, width, true, this);
    box->installEventFilter(this);
    auto *label = new QLabel(caption, this);
    label->setBuddy(box);
    auto *press = new QPushButton(button, this);
    press->setAutoDefault(false);
    connect(press, &QPushButton::clicked, this, search);
    connect(box, &QLineEdit::returnPressed, this, search);
    row->addWidget(label);
    row->addWidget(box, 1);
    row->addWidget(press);
    addAboveList(row);
    ownSearches_ << box << press;
    box->setEnabled(mode_ == Mode::Browse);
    press->setEnabled(mode_ == Mode::Browse);
    return box;
}

void RegisterForm::addAboveList(QLayout *row)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertLayout(column->indexOf(grid_), row);
}

const QString &RegisterForm::listTag() const
{
    return model_->tag();
}

QAction *RegisterForm::action(const QString &text, void (RegisterForm::*slot)(), const QKeySequence &key)
{
    QAction *a = formAction(this, text, key);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

// A field the table does not have throws while the form is being built, so a mistake in a
// description shows at once. Boxes that can refuse their text are also collected in checked_,
// which prihvati goes through before writing.
QWidget *RegisterForm::makeBox(const RegisterField &f)
{
    const data::Field *field = table_.definition().field(f.name);
    if (!field)
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(d_.table, f.name));
    fieldBoxes_ << ui::makeBox(f, field, this);
    QWidget *box = fieldBoxes_.back().widget();
    if (auto *checked = qobject_cast<CheckedBox *>(box)) {
        checked_ << checked;
        const QString title = f.lookup.title.isEmpty() ? QStringLiteral("Obavestenje") : f.lookup.title;
        connect(checked, &CheckedBox::refused, this, [this, title](const QString &why) { message(title, why); });
    }
    return box;
}

QSize RegisterForm::fittingSize() const
{
    // wide enough for every column of the list and every box
    const int columns = gridWidth(grid_);
    const QMargins m = layout()->contentsMargins();
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    size.setWidth(std::max(size.width(), columns + m.left() + m.right()));
    // The wanted size is cut to the free area of the screen, so a register with many columns
    // scrolls instead of reaching past the edge.
    if (const QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    return size;
}

void RegisterForm::rememberGeometryIn(const QString &file)
{
    // taken when the form is first shown, once a register's own widgets are in it
    geometryFile_ = file;
    // Once the form has been shown, showEvent will not take up the file any more, so it is done at
    // once.
    if (started_)
        rememberGeometry(this, file);
}

std::optional<data::RegisterRecord> RegisterForm::currentRow() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? model_->record(at.row()) : std::nullopt;
}

// Shows the form and blocks in a local event loop until `closed` arrives. The result of an earlier
// call is dropped first, so leaving without taking a row over gives nothing.
std::optional<data::RegisterRecord> RegisterForm::pick()
{
    picked_.reset();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &RegisterForm::closed, &loop, &QEventLoop::quit);
    show();
    activateWindow();  // the keys go to the list, not to the window it was opened from
    loop.exec(QEventLoop::DialogExec);
    return picked_;
}

void RegisterForm::message(const QString &title, const QString &text)
{
    QMessageBox::warning(this, title, text);
}

bool RegisterForm::confirmDelete()
{
    return Upitaj::ask(this) == u"D";
}

// The commit is reached when `write` returns; an exception from it passes to the caller with
// nothing committed.
bool RegisterForm::save(const std::function<void()> &write)
{
    data::Transaction tx(table_.db());
    write();
    tx.commit();
    return true;
}

// Chooses the insert by the kind of code. Without codes the values go in alone; a typed code is
// used as given and may be reported as taken; otherwise the table works out the next code at the
// moment of writing.
data::RegisterTable::Insert RegisterForm::insertNew(const QString &typedCode, const QVariantMap &values)
{
    if (!table_.hasCode())
        return {.id = table_.insert(values)};
    return d_.code.typed ? table_.insertWithCode(typedCode, values) : table_.insertWithNextCode(values);
}

// Writes one overtyped cell. The whole row as the list showed it goes along, so that a change by
// another user is noticed instead of overwritten. False means that nothing was stored; a row
// changed or deleted meanwhile is also reported, a change under the header of the column.
bool RegisterForm::cellChanged(const data::RegisterRecord &row, const QString &field, const QVariant &value)
{
    using Update = data::RegisterTable::Update;
    Update result = Update::Written;
    if (!save([&] { result = table_.update(row.id, {{field, value}}, row); }))
        return false;
    if (result == Update::Written)
        return true;
    QString caption;
    for (const RegisterColumn &c : d_.columns)
        if (c.field == field)
            caption = c.header;
    message(QStringLiteral("Obavestenje"),
            result == Update::Gone ? deletedMeanwhileMessage() : changedMeanwhileMessage(caption));
    return false;
}

bool RegisterForm::removeEntry(const data::RegisterRecord &row)
{
    return save([&] { table_.remove(row.id); });
}

// Just the main search reports further to nameFound. The value is empty when nothing matched.
void RegisterForm::found(int which, const QString &value)
{
    if (which == 0)
        nameFound(value);
}

void RegisterForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (started_)
        return;
    // Set before the loading below, so that showing the form again keeps the row, the order and
    // the size it had.
    started_ = true;
    // Measured again, as widgets may have been added since the constructor. A remembered geometry
    // comes after it and so has the last word.
    resize(fittingSize());
    if (!geometryFile_.isEmpty())
        rememberGeometry(this, geometryFile_);
    reload(d_.code.tag);
    selectRow(0);
    if (!searches_.isEmpty())
        searches_.first().box->setFocus();
    else
        grid_->setFocus();
}

void RegisterForm::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A refused close sends no signal, so pick() goes on waiting while the form stays open.
    if (e->isAccepted())
        emit closed();
}

bool RegisterForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        // Leaving a search box ends its run of repeated presses, and the next press looks from the
        // first match again.
        for (Search &search : searches_)
            if (watched == search.box)
                search.searching = false;
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        // another window coming to the front does not leave the box, nor does a closing form
        if (watched == code_ && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && isVisible())
            codeLeft(true);
    }
    if (e->type() == QEvent::FocusIn && mode_ != Mode::Browse) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        // Focus set by the program has another reason and offers nothing, so returning to a box
        // after a message does not replace its text.
        const bool byUser = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason;
        for (auto it = names_.cbegin(); it != names_.cend() && byUser; ++it) {
            auto *box = static_cast<CodeBox *>(boxes_[it.key()]);
            if (watched != box || box->isReadOnly())
                continue;
            // No offer leaves the box as it is. An accepted one is followed by showName, so that
            // the name beside the box matches the new code.
            if (const std::optional<QString> offered = codeOffered(d_.fields[it.key()])) {
                box->setText(offered->trimmed());
                showName(it.key(), box->text());
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Asks the table only when a refusal is possible: a new entry, a typed code, the check on leaving
// switched on and a writable box that is not blank. In the other cases the code counts as free
// here, and the insert itself still reports one that is taken.
bool RegisterForm::codeFree() const
{
    const QString code = code_->text().trimmed();
    return mode_ != Mode::New || !d_.code.typed || !d_.code.refusedOnLeave || code_->isReadOnly() || code.isEmpty()
           || !table_.idOf(code);
}

// Tells the user about a taken code and brings the focus back to it. `leaving` picks the text: the
// message for leaving the box if there is one, otherwise the one for duplicates.
bool RegisterForm::codeLeft(bool leaving)
{
    if (codeFree())
        return true;
    message(d_.code.duplicateTitle,
            leaving && !d_.code.leaveMessage.isEmpty() ? d_.code.leaveMessage : d_.code.duplicateMessage);
    code_->setFocus();
    return false;
}

void RegisterForm::setEditingAllowed(bool allowed)
{
    editingAllowed_ = allowed;
    model_->setEditable(allowed);
    // An open entry is given up before the actions are hidden, and what was typed in it is lost.
    if (!allowed && mode_ != Mode::Browse)
        odustani();
    setMode(mode_);
}

void RegisterForm::setMode(Mode m)
{
    mode_ = m;
    const bool browsing = m == Mode::Browse;
    for (QAction *a : {unos_, ispravka_, brisanje_})
        a->setVisible(browsing && editingAllowed_);
    preuzmi_->setVisible(browsing && d_.takesOver);
    for (QAction *a : std::as_const(browseActions_))
        a->setVisible(browsing);
    prihvati_->setVisible(!browsing);
    odustani_->setVisible(!browsing);
    // The code can be typed in a new entry with `typed`, or in an edit with `editable`. With
    // `typed` alone it opens for "Unos" and stays locked for "Ispravka".
    code_->setReadOnly(!((m == Mode::New && d_.code.typed) || (m == Mode::Edit && d_.code.editable)));
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        QWidget *box = boxes_[i];
        const bool readOnly = browsing || d_.fields[i].readOnly;
        // Text boxes are made read-only rather than disabled, so their text can still be selected
        // and copied; the other kinds of box are disabled.
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setReadOnly(readOnly);
        else if (auto *lines = qobject_cast<LinesBox *>(box))
            lines->setReadOnly(readOnly);
        else
            box->setEnabled(!readOnly);
    }
    // An open entry belongs to the row it loaded: the list waits until it ends.
    grid_->setEnabled(browsing);
    for (QWidget *w : std::as_const(ownSearches_))
        w->setEnabled(browsing);
    modeEntered(m);
}

void RegisterForm::reload(const QString &tag)
{
    model_->reload(tag);
}

// Reloads in the present order and stands on the row with this id, or on the first row when there
// is no id or the list lacks it.
void RegisterForm::showRow(std::optional<qint64> id)
{
    reload(model_->tag());
    select(id);
}

// Orders the list by `tag` and stands on the row the table finds from `value` on. When there is
// none, the list is left without a current row, so currentRow() gives nothing and "Ispravka" and
// "Brisanje" do nothing.
void RegisterForm::standOnFirstFrom(const QString &tag, const QString &field, const QString &value)
{
    reload(tag);
    if (const std::optional<data::RegisterRecord> r = table_.firstFrom(field, value, tag)) {
        select(r->id);
        return;
    }
    const QSignalBlocker quiet(grid_->selectionModel());
    grid_->selectionModel()->clearCurrentIndex();
    grid_->selectionModel()->clearSelection();
}

void RegisterForm::placeBesideList(QWidget *w)
{
    besideList_->addWidget(w);
}

void RegisterForm::placeBesideBoxes(QWidget *w)
{
    besideBoxes_->addWidget(w);
}

void RegisterForm::selectRow(int row)
{
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex at = model_->index(row, 0);
        grid_->setCurrentIndex(at);
        grid_->scrollTo(at);
    } else if (model_->rowCount() == 0) {
        clearBoxes();
    }
}

void RegisterForm::select(std::optional<qint64> id)
{
    const int row = id ? model_->rowOf(*id) : -1;
    selectRow(row >= 0 ? row : 0);
}

void RegisterForm::currentChanged()
{
    const std::optional<data::RegisterRecord> r = currentRow();
    if (!r)
        return;
    rowShown(*r);
    // During an entry the boxes hold what the user typed. prihvati reloads the list while the
    // entry is still open, and filling the boxes here would wipe that text.
    if (mode_ == Mode::Browse)
        fillBoxes(*r);
}

// Names of tables and fields cannot be bound as parameters, so they are quoted into the text,
// while the code is bound. A code that is not there gives nothing; a row with an empty name gives
// an empty string, which still counts as found.
std::optional<QString> RegisterForm::lookedUpName(const RegisterLookup &l, const QString &code) const
{
    QSqlQuery q = table_.db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                       .arg(data::quoted(l.nameField), data::quoted(l.table), data::quoted(l.codeField)),
                                   {code});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void RegisterForm::showName(qsizetype field, const QString &code)
{
    // Fields without a name box have no entry in names_, so fillBoxes can call this for every
    // field. A blank code clears the name without a query.
    if (QLineEdit *name = names_.value(field))
        name->setText(code.trimmed().isEmpty() ? QString()
                                               : lookedUpName(d_.fields[field].lookup, code.trimmed()).value_or(QString()));
}

void RegisterForm::fillBoxes(const data::RegisterRecord &r)
{
    code_->setText(r.text(d_.code.field));
    for (qsizetype i = 0; i < fieldBoxes_.size(); ++i) {
        const QVariant v = r.values.value(d_.fields[i].name);
        fieldBoxes_[i].setValue(v);
        showName(i, v.toString());
    }
}

void RegisterForm::clearBoxes()
{
    code_->clear();
    for (qsizetype i = 0; i < fieldBoxes_.size(); ++i) {
        fieldBoxes_[i].clear();
        if (QLineEdit *name = names_.value(i))
            name->clear();
    }
}

QWidget *RegisterForm::firstBox() const
{
    for (qsizetype i = 0; i < boxes_.size(); ++i)
        if (!d_.fields[i].readOnly)
            return boxes_[i];
    // With every field read-only, the code box takes the focus.
    return code_;
}

// Collects the values to write, each in the form its box calls for; read-only fields are left out,
// so an update does not touch them. The test for a plain line edit comes last, since a more
// special box derived from it would otherwise be read as mere text.
QVariantMap RegisterForm::typedValues() const
{
    QVariantMap values;
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        const RegisterField &f = d_.fields[i];
        if (f.readOnly)
            continue;
        QWidget *box = boxes_[i];
        if (auto *number = qobject_cast<NumberBox *>(box)) {
            values.insert(f.name, number->value().toString(number->scale()));
        } else if (auto *date = qobject_cast<DateBox *>(box)) {
            values.insert(f.name, date->date());
        } else if (auto *check = qobject_cast<QCheckBox *>(box)) {
            values.insert(f.name, check->isChecked() ? 1 : 0);
        } else if (auto *choice = qobject_cast<ChoiceBox *>(box)) {
            values.insert(f.name, choice->value());
        } else if (auto *lines = qobject_cast<LinesBox *>(box)) {
            values.insert(f.name, lines->toPlainText());
        } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
            const QString typed = line->text();
            if (f.kind == Kind::Secret) {
                // In an edit, an empty secret box means that the stored value stays, so the field
                // is left out. A new entry writes it even when empty.
                if (mode_ == Mode::New || !typed.isEmpty())
                    values.insert(f.name, f.encode ? f.encode(typed) : typed);
                continue;
            }
            values.insert(f.name, typedText(*line));
        }
    }
    return values;
}

// Unlike typedValues, this gives the raw text and includes read-only fields, but leaves out boxes
// that are not text, such as check boxes.
QVariantMap RegisterForm::typedTexts() const
{
    QVariantMap texts;
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        if (auto *line = qobject_cast<QLineEdit *>(boxes_[i]))
            texts.insert(d_.fields[i].name, line->text());
        else if (auto *lines = qobject_cast<LinesBox *>(boxes_[i]))
            texts.insert(d_.fields[i].name, lines->toPlainText());
    }
    return texts;
}

bool RegisterForm::entryAccepted(const QVariantMap &, const std::optional<data::RegisterRecord> &)
{
    return true;
}

// Names the fields in which the row now in the table differs from the one loaded, for example
// "Naziv, Grupa" from the captions "Naziv:" and "Grupa:". Fields without a caption are skipped and
// a caption shared by several fields appears once.
QString RegisterForm::changedCaptions(const data::RegisterRecord &now) const
{
    QStringList changed;
    if (d_.code.editable && now.values.value(d_.code.field) != loaded_.values.value(d_.code.field))
        changed << QString(d_.code.caption).remove(u':').trimmed();
    for (const RegisterField &f : d_.fields) {
        const QString caption = QString(f.caption).remove(u':').trimmed();
        if (now.values.value(f.name) != loaded_.values.value(f.name) && !caption.isEmpty() && !changed.contains(caption))
            changed << caption;
    }
    return changed.join(QStringLiteral(", "));
}

void RegisterForm::unos()
{
    if (!editingAllowed_)
        return;
    reload(d_.code.tag);
    // An empty text and no value differ here: the first starts the entry with a blank code, the
    // second means that the codes have run out and no entry is opened.
    std::optional<QString> code = QString();
    if (d_.code.proposed) {
        code = proposedCode();
        if (!code) {
            message(QStringLiteral("Obavestenje"), QStringLiteral("Nema vise slobodnih sifara!"));
            selectRow(0);
            return;
        }
    }
    // The mode changes before the boxes are emptied and the code is set; codeProposed and
    // entryStarted come after that, so whatever they put into the boxes stays.
    setMode(Mode::New);
    clearBoxes();
    code_->setText(*code);
    if (d_.code.proposed)
        codeProposed(*code);
    entryStarted();
    (d_.code.typed ? code_ : firstBox())->setFocus();
}

void RegisterForm::ispravka()
{
    if (!editingAllowed_)
        return;
    const std::optional<data::RegisterRecord> r = currentRow();
    if (!r)
        return;
    // The id says which row to write, and loaded_ keeps its values as they were at the start,
    // against which the update is checked.
    editId_ = r->id;
    loaded_ = *r;
    fillBoxes(*r);
    setMode(Mode::Edit);
    entryStarted();
    (d_.code.editable ? code_ : firstBox())->setFocus();
}

std::optional<QString> RegisterForm::proposedCode()
{
    const QString code = table_.nextCode();
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

// Adds when the entry has no id and updates otherwise, turning the table's results into one set of
// outcomes for prihvati. When save returns false, `w` goes back untouched. An update needs
// entry.loaded to be set.
RegisterForm::Written RegisterForm::write(const Entry &entry)
{
    using Outcome = Written::Outcome;
    Written w;
    if (!entry.id) {
        data::RegisterTable::Insert result;
        if (!save([&] {
                result = insertNew(entry.code, entry.values);
            }))
            return w;
        using Insert = data::RegisterTable::Insert::Outcome;
        w.outcome = result.outcome == Insert::CodeTaken    ? Outcome::CodeTaken
                    : result.outcome == Insert::NoFreeCode ? Outcome::NoFreeCode
                                                           : Outcome::Written;
        w.id = result.id;
        return w;
    }
    using Update = data::RegisterTable::Update;
    Update result = Update::Written;
    QVariantMap values = entry.values;
    // The code is not among the typed values, so an edit that may change it has to add it here.
    if (d_.code.editable)
        values.insert(d_.code.field, entry.code);
    if (!save([&] { result = table_.update(*entry.id, values, *entry.loaded); }))
        return w;
    w.outcome = result == Update::Changed ? Outcome::Changed : result == Update::Gone ? Outcome::Gone : Outcome::Written;
    w.id = *entry.id;
    return w;
}

void RegisterForm::prihvati()
{
    // a code refused as the box was left (the click on the button left it) is not told twice
    if (mode_ == Mode::Browse || !checkBoxes(checked_) || !(code_->hasFocus() ? codeFree() : codeLeft(false)))
        return;
    const bool adding = mode_ == Mode::New;
    // An edit passes the row as it stands in the table now, not loaded_, so the check sees what
    // others have saved meanwhile.
    if (!entryAccepted(typedTexts(), adding ? std::nullopt : table_.row(editId_)))
        return;
    Entry entry;
    entry.code = code_->text().trimmed();
    entry.values = typedValues();
    if (!adding) {
        entry.id = editId_;
        entry.loaded = &loaded_;
    }
    using Outcome = Written::Outcome;
    Written written = write(entry);
    switch (written.outcome) {
    case Outcome::NotWritten:
        return;
    // The list moves to the row reported by the insert while the entry stays open with its text,
    // so the user can correct the code.
    case Outcome::CodeTaken:
        reload(model_->tag());
        select(written.id);
        message(d_.code.duplicateTitle, d_.code.duplicateMessage);
        code_->setFocus();
        return;
    case Outcome::NoFreeCode:
        message(QStringLiteral("Obavestenje"), QStringLiteral("Nema vise slobodnih sifara!"));
        return;
    case Outcome::Changed:
        // Nothing is lost: the other save stands and what was typed stays in
        // the boxes; a second "Prihvati" writes it over the new values.
        if (const std::optional<data::RegisterRecord> now = table_.row(editId_)) {
            const QString which = changedCaptions(*now);
            // The new values become the basis of the next check. Without this, a second "Prihvati"
            // would be compared with the old row and refused again.
            loaded_ = *now;
            reload(model_->tag());
            message(QStringLiteral("Obavestenje"), changedMeanwhileMessage(which, QStringLiteral("Prihvati")));
            firstBox()->setFocus();
            return;
        }
        // The row vanished between the refused update and this reading, so it is treated as
        // deleted.
        written.outcome = Outcome::Gone;
        break;
    case Outcome::Written:
    case Outcome::Gone:
        break;
    }
    // Browsing has to be back before the select below, or currentChanged would leave the typed
    // text in the boxes instead of the stored row.
    setMode(Mode::Browse);
    reload(model_->tag());
    if (written.outcome == Outcome::Gone)
        message(QStringLiteral("Obavestenje"), deletedMeanwhileMessage());
    // After a deletion by someone else the id is no longer in the list, and select falls back to
    // the first row.
    select(adding ? written.id : editId_);
    grid_->setFocus();
}

void RegisterForm::odustani()
{
    // As in prihvati, the mode goes first, so that standing on the first row refills the boxes.
    setMode(Mode::Browse);
    reload(model_->tag());
    selectRow(0);
    grid_->setFocus();
}

void RegisterForm::brisanje()
{
    if (!editingAllowed_)
        return;
    const std::optional<data::RegisterRecord> r = currentRow();
    if (mode_ != Mode::Browse || !r)
        return;
    const int at = grid_->currentIndex().row();
    if (confirmDelete() && removeEntry(*r)) {
        reload(model_->tag());
        // Stands on the row that moved up into the gap, or on the new last one: after deleting row
        // 4 of rows 0 to 4, min(4, 3) gives 3. When the list is now empty, min(0, -1) gives -1 and
        // selectRow clears the boxes.
        selectRow(std::min(at, model_->rowCount() - 1));
    }
    grid_->setFocus();
}

void RegisterForm::takenOverFrom(const data::RegisterRecord &row, const QString &)
{
    takenOver(row);
}

// Hands the current row over and closes the form, even when there was no row. picked_ has to be
// set before the close, because `closed` ends the loop in pick(), which then returns it. The
// column is empty when the button was used.
void RegisterForm::takeOver(const QString &column)
{
    if (const std::optional<data::RegisterRecord> r = currentRow()) {
        picked_ = r;
        takenOverFrom(*r, column);
    }
    close();
}

void RegisterForm::preuzmi()
{
    takeOver(QString());
}

void RegisterForm::enterInList()
{
    const QModelIndex at = grid_->currentIndex();
    if (at.isValid() && d_.columns[at.column()].enterTakesOver)
        takeOver(d_.columns[at.column()].field);
}

// One press of a search. Take the text MLE and the rows MLEKO (id 4), MLEKO (id 9) and MLEVENO (id
// 7). The first press finds id 4 and remembers both the name and the id. The second goes on after
// id 4 to id 9 with reachesEqualNames, and without it to the next greater name, MLEVENO.
void RegisterForm::trazi(int index)
{
    Search &search = searches_[index];
    const QString text = search.box->text().trimmed();
    const bool fresh = !search.searching;
    search.searching = true;
    std::optional<qint64> id;
    if (search.d.fromStart) {
        // A search from the start keeps no place: pressed again with the same text, it seeks the
        // same key.
        id = data::seekTag(table_.db(), d_.table, search.d.tag, text);
        if (!id && search.d.orFollowing)
            if (const std::optional<data::RegisterRecord> next = table_.firstFrom(search.d.field, text, search.d.tag))
                id = next->id;
    } else {
        const bool goesOn = !fresh && search.lastId != 0;
        const std::optional<data::RegisterRecord> row =
            search.d.reachesEqualNames && goesOn
                ? table_.findNextContaining(search.d.field, text, search.d.tag, search.lastId)
                : table_.findContaining(search.d.field, text, search.d.tag,
                                        fresh ? std::nullopt : std::optional<QString>(search.last));
        // past the last row: the next press starts again from the first match
        search.last = row ? row->text(search.d.field) : QString();
        search.lastId = row ? row->id : 0;
        found(search.which, search.last);
        if (row)
            id = row->id;
    }
    // The list changes to the order of the search's tag, so that the following matches stand in
    // the order in which repeated presses reach them.
    showFound(id, search.d.tag);
}

// Orders the list by `tag` and stands on the row found. With no id the list is left without a
// current row, instead of on a first row that would look like a match.
void RegisterForm::showFound(std::optional<qint64> id, const QString &tag)
{
    reload(tag);
    if (id) {
        select(*id);
        grid_->setFocus();
        return;
    }
    {
        // the list would make its first row current when it gets the focus
        const QSignalBlocker quiet(grid_->selectionModel());
        grid_->setFocus();
        grid_->selectionModel()->clearCurrentIndex();
        grid_->selectionModel()->clearSelection();
    }
    // The blocked signals also kept the view from hearing that its selection was cleared, so it is
    // told to repaint.
    grid_->viewport()->update();
}

}  // namespace ui
