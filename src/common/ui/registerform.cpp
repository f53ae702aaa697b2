#include "common/ui/registerform.h"

#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formactions.h"
#include "common/ui/formgeometry.h"
#include "common/ui/linesbox.h"
#include "common/ui/numberbox.h"
#include "common/ui/registermodel.h"
#include "common/ui/upitaj.h"
#include "common/ui/uppercaseedit.h"
#include "common/ui/valuedelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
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
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

using Kind = RegisterField::Kind;

constexpr int kWidestColumn = 40;  // characters

QLineEdit *textBox(const QString &name, int width, bool capitals, QWidget *parent)
{
    QLineEdit *box = capitals ? new UpperCaseEdit(parent) : new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    return box;
}

// A box wide enough for `chars` characters (up to a reasonable width).
void fitToWidth(QWidget *box, int chars)
{
    const int shown = std::clamp(chars, 4, kWidestColumn);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(shown, u'0')) + 16);
}

}  // namespace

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

RegisterForm::RegisterForm(data::Database &db, RegisterDescription description, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), table_(db, d_.table, d_.code.field, d_.code.width)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);
    const data::Table &def = table_.definition();

    auto *layout = new QVBoxLayout(this);
    if (!d_.search.field.isEmpty()) {
        auto *row = new QHBoxLayout;
        const data::Field *name = def.field(d_.search.field);
        search_ = textBox(QStringLiteral("trazi"), name ? name->width : 32767, true, this);
        auto *label = new QLabel(d_.search.caption, this);
        label->setBuddy(search_);
        auto *find = new QPushButton(QStringLiteral("Trazi"), this);
        find->setDefault(true);  // Enter in the search box searches
        connect(find, &QPushButton::clicked, this, &RegisterForm::trazi);
        search_->installEventFilter(this);
        row->addWidget(label);
        row->addWidget(search_, 1);
        row->addWidget(find);
        layout->addLayout(row);
    }

    model_ = new RegisterModel(table_, d_.columns, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new ValueDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * 8);
    // columns as wide as their fields (the model has checked that they exist)
    for (qsizetype i = 0; i < d_.columns.size(); ++i) {
        const int field = ValueFormat::of(*def.field(d_.columns[i].field)).displayWidth();
        const int chars = std::clamp(std::max(int(d_.columns[i].header.size()), field), 2, kWidestColumn);
        grid_->horizontalHeader()->resizeSection(int(i), grid_->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 14);
    }
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RegisterForm::currentChanged);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString &tag = d_.columns[column].tag;
        if (mode_ != Mode::Browse || tag.isEmpty())
            return;
        reload(tag);
        selectRow(0);
    });
    layout->addWidget(grid_, 1);

    // the boxes in columns of at most boxRows
    const int all = int(d_.fields.size()) + 1;
    const int columns = (all + std::max(d_.boxRows, 1) - 1) / std::max(d_.boxRows, 1);
    const int perColumn = (all + columns - 1) / columns;
    auto *panel = new QHBoxLayout;
    QFormLayout *form = nullptr;
    int placed = 0;
    auto place = [&](const QString &caption, QWidget *box) {
        if (placed++ % perColumn == 0) {
            form = new QFormLayout;
            panel->addLayout(form);
        }
        form->addRow(caption, box);
    };
    code_ = textBox(d_.code.field, table_.codeWidth(), true, this);
    if (def.field(d_.code.field)->type == data::FieldType::Numeric)  // a number the table counts
        code_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), code_));
    fitToWidth(code_, table_.codeWidth());
    place(d_.code.caption, code_);
    for (const RegisterField &f : d_.fields) {
        QWidget *box = makeBox(f);
        place(f.caption, box);
        boxes_ << box;
    }
    layout->addLayout(panel);

    auto *buttons = new QHBoxLayout;
    unos_ = action(QStringLiteral("Unos"), &RegisterForm::unos);
    ispravka_ = action(QStringLiteral("Ispravka"), &RegisterForm::ispravka);
    brisanje_ = action(QStringLiteral("Brisanje"), &RegisterForm::brisanje, Qt::Key_F8);
    preuzmi_ = action(QStringLiteral("Preuzmi"), &RegisterForm::preuzmi);
    prihvati_ = action(QStringLiteral("Prihvati"), &RegisterForm::prihvati);
    odustani_ = action(QStringLiteral("Odustani"), &RegisterForm::odustani);
    for (QAction *a : {unos_, ispravka_, brisanje_, preuzmi_, prihvati_, odustani_})
        buttons->addWidget(actionButton(a, this));
    layout->addLayout(buttons);

    action(QStringLiteral("Zatvori"), &RegisterForm::zatvori, Qt::Key_Escape);
    auto *enter = new QAction(QStringLiteral("Preuzmi red"), grid_);
    enter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    enter->setShortcutContext(Qt::WidgetShortcut);
    connect(enter, &QAction::triggered, this, &RegisterForm::enterInList);
    grid_->addAction(enter);

    installEnterKeys(this);
    setMode(Mode::Browse);
    resize(fittingSize());
}

RegisterForm::~RegisterForm() = default;

QAction *RegisterForm::action(const QString &text, void (RegisterForm::*slot)(), const QKeySequence &key)
{
    QAction *a = formAction(this, text, key);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

QWidget *RegisterForm::makeBox(const RegisterField &f)
{
    const data::Field *field = table_.definition().field(f.name);
    if (!field)
        throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(d_.table, f.name));
    const int width = f.width > 0 ? f.width : field->width;
    QWidget *box = nullptr;
    switch (f.kind) {
    case Kind::Text:
    case Kind::Secret: {
        QLineEdit *line = textBox(f.name, width, f.capitals, this);
        if (f.kind == Kind::Secret)
            maskWithStars(line);
        if (!f.inputMask.isEmpty())
            line->setInputMask(f.inputMask);
        box = line;
        break;
    }
    case Kind::Code: {
        auto *code = new CodeBox(f.pickList, this);
        code->setMaxLength(width);
        checked_ << code;
        box = code;
        break;
    }
    case Kind::Number: {
        auto *number = new NumberBox(width, field->scale, this);
        number->setNegativeAllowed(f.negative);
        checked_ << number;
        box = number;
        break;
    }
    case Kind::Date: {
        auto *date = new DateBox(this);
        checked_ << date;
        box = date;
        break;
    }
    case Kind::Lines:
        box = new LinesBox(width, this);
        break;
    case Kind::Logical:
        box = new QCheckBox(this);
        break;
    }
    box->setObjectName(f.name);
    if (f.kind != Kind::Logical)
        fitToWidth(box, f.kind == Kind::Number ? ValueFormat::of(*field).displayWidth() : width);
    if (auto *checked = qobject_cast<CheckedBox *>(box))
        connect(checked, &CheckedBox::refused, this,
                [this](const QString &why) { message(QStringLiteral("Obavestenje"), why); });
    return box;
}

QSize RegisterForm::fittingSize() const
{
    // wide enough for every column of the list and every box
    int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < model_->columnCount(); ++i)
        columns += grid_->horizontalHeader()->sectionSize(i);
    const QMargins m = layout()->contentsMargins();
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    size.setWidth(std::max(size.width(), columns + m.left() + m.right()));
    if (const QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    return size;
}

void RegisterForm::rememberGeometryIn(const QString &file)
{
    rememberGeometry(this, file);
}

std::optional<data::RegisterRecord> RegisterForm::currentRow() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? model_->record(at.row()) : std::nullopt;
}

std::optional<data::RegisterRecord> RegisterForm::pick()
{
    picked_.reset();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &RegisterForm::closed, &loop, &QEventLoop::quit);
    show();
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

bool RegisterForm::save(const std::function<void()> &write)
{
    data::Transaction tx(table_.db());
    write();
    tx.commit();
    return true;
}

QString RegisterForm::proposedCode()
{
    return table_.nextCode();
}

data::RegisterTable::Insert RegisterForm::insertNew(const QString &typedCode, const QVariantMap &values)
{
    return d_.code.typed ? table_.insertWithCode(typedCode, values) : table_.insertWithNextCode(values);
}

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

void RegisterForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (started_)
        return;
    started_ = true;
    reload(d_.code.tag);
    selectRow(0);
    if (search_)
        search_->setFocus();
    else
        grid_->setFocus();
}

void RegisterForm::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        emit closed();
}

bool RegisterForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == search_ && e->type() == QEvent::FocusOut)
        searching_ = false;
    return QWidget::eventFilter(watched, e);
}

void RegisterForm::setEditingAllowed(bool allowed)
{
    editingAllowed_ = allowed;
    model_->setEditable(allowed);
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
    preuzmi_->setVisible(browsing);
    prihvati_->setVisible(!browsing);
    odustani_->setVisible(!browsing);
    code_->setReadOnly(!(m == Mode::New && d_.code.typed));
    for (QWidget *box : boxes_) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setReadOnly(browsing);
        else if (auto *lines = qobject_cast<LinesBox *>(box))
            lines->setReadOnly(browsing);
        else
            box->setEnabled(!browsing);
    }
    // An open entry belongs to the row it loaded: the list waits until it ends.
    grid_->setEnabled(browsing);
}

void RegisterForm::reload(const QString &tag)
{
    model_->reload(tag);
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
    if (mode_ == Mode::Browse)
        fillBoxes(*r);
}

void RegisterForm::fillBoxes(const data::RegisterRecord &r)
{
    code_->setText(r.text(d_.code.field));
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        const RegisterField &f = d_.fields[i];
        const QVariant v = r.values.value(f.name);
        QWidget *box = boxes_[i];
        if (auto *number = qobject_cast<NumberBox *>(box))
            number->setValue(core::Decimal::fromVariant(v));
        else if (auto *date = qobject_cast<DateBox *>(box))
            date->setDate(v.toDate());
        else if (auto *check = qobject_cast<QCheckBox *>(box))
            check->setChecked(ValueFormat::isSet(v));
        else if (auto *lines = qobject_cast<LinesBox *>(box))
            lines->setPlainText(v.toString());
        else if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(f.kind == Kind::Secret ? QString() : v.toString());
    }
}

void RegisterForm::clearBoxes()
{
    code_->clear();
    for (QWidget *box : std::as_const(boxes_)) {
        if (auto *number = qobject_cast<NumberBox *>(box)) {
            number->setValue(0);
        } else if (auto *check = qobject_cast<QCheckBox *>(box)) {
            check->setChecked(false);
        } else if (auto *lines = qobject_cast<LinesBox *>(box)) {
            lines->clear();
        } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
            line->clear();
            line->home(false);  // a pattern box is typed from its first place
        }
    }
}

QWidget *RegisterForm::firstBox() const
{
    return boxes_.isEmpty() ? code_ : boxes_.first();
}

QVariantMap RegisterForm::typedValues() const
{
    QVariantMap values;
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        const RegisterField &f = d_.fields[i];
        QWidget *box = boxes_[i];
        if (auto *number = qobject_cast<NumberBox *>(box)) {
            values.insert(f.name, number->value().toString(number->scale()));
        } else if (auto *date = qobject_cast<DateBox *>(box)) {
            values.insert(f.name, date->date());
        } else if (auto *check = qobject_cast<QCheckBox *>(box)) {
            values.insert(f.name, check->isChecked() ? 1 : 0);
        } else if (auto *lines = qobject_cast<LinesBox *>(box)) {
            values.insert(f.name, lines->toPlainText());
        } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
            const QString typed = line->text();
            if (f.kind == Kind::Secret) {
                if (mode_ == Mode::New || !typed.isEmpty())
                    values.insert(f.name, f.encode ? f.encode(typed) : typed);
                continue;
            }
            // a pattern box holds its separators even when nothing was typed
            const bool typedNothing = !f.inputMask.isEmpty()
                                      && std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); });
            values.insert(f.name, typedNothing ? QString() : typed);
        }
    }
    return values;
}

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

QString RegisterForm::changedCaptions(const data::RegisterRecord &now) const
{
    QStringList changed;
    for (const RegisterField &f : d_.fields)
        if (now.values.value(f.name) != loaded_.values.value(f.name))
            changed << QString(f.caption).remove(u':').trimmed();
    return changed.join(QStringLiteral(", "));
}

void RegisterForm::unos()
{
    if (!editingAllowed_)
        return;
    reload(d_.code.tag);
    const QString code = proposedCode();
    if (code.isEmpty()) {
        message(QStringLiteral("Obavestenje"), QStringLiteral("Nema vise slobodnih sifara!"));
        selectRow(0);
        return;
    }
    setMode(Mode::New);
    clearBoxes();
    code_->setText(code);
    codeProposed(code);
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
    editId_ = r->id;
    loaded_ = *r;
    fillBoxes(*r);
    setMode(Mode::Edit);
    entryStarted();
    firstBox()->setFocus();
}

void RegisterForm::prihvati()
{
    if (!checkBoxes(checked_))
        return;
    if (mode_ != Mode::Browse
        && !entryAccepted(typedTexts(), mode_ == Mode::Edit ? table_.row(editId_) : std::nullopt))
        return;
    const QVariantMap values = typedValues();
    if (mode_ == Mode::New) {
        using Outcome = data::RegisterTable::Insert::Outcome;
        data::RegisterTable::Insert result;
        const QString typedCode = code_->text().trimmed();
        if (!save([&] {
                result = insertNew(typedCode, values);
            }))
            return;
        if (result.outcome == Outcome::CodeTaken) {
            reload(model_->tag());
            select(result.id);
            message(QStringLiteral("Obavestenje"), d_.code.duplicateMessage);
            code_->setFocus();
            return;
        }
        if (result.outcome == Outcome::NoFreeCode) {
            message(QStringLiteral("Obavestenje"), QStringLiteral("Nema vise slobodnih sifara!"));
            return;
        }
        setMode(Mode::Browse);
        reload(model_->tag());
        select(result.id);
    } else if (mode_ == Mode::Edit) {
        using Update = data::RegisterTable::Update;
        Update result = Update::Written;
        if (!save([&] { result = table_.update(editId_, values, loaded_); }))
            return;
        if (result == Update::Changed) {
            // Nothing is lost: the other save stands and what was typed stays
            // in the boxes; a second "Prihvati" writes it over the new values.
            if (const std::optional<data::RegisterRecord> now = table_.row(editId_)) {
                const QString which = changedCaptions(*now);
                loaded_ = *now;
                reload(model_->tag());
                message(QStringLiteral("Obavestenje"), changedMeanwhileMessage(which, QStringLiteral("Prihvati")));
                firstBox()->setFocus();
                return;
            }
            result = Update::Gone;
        }
        setMode(Mode::Browse);
        reload(model_->tag());
        if (result == Update::Gone)
            message(QStringLiteral("Obavestenje"), deletedMeanwhileMessage());
        select(editId_);
    }
    grid_->setFocus();
}

void RegisterForm::odustani()
{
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
    if (confirmDelete() && save([&] { table_.remove(r->id); })) {
        reload(model_->tag());
        selectRow(std::min(at, model_->rowCount() - 1));
    }
    grid_->setFocus();
}

void RegisterForm::preuzmi()
{
    if (const std::optional<data::RegisterRecord> r = currentRow()) {
        picked_ = r;
        takenOver(*r);
    }
    close();
}

void RegisterForm::enterInList()
{
    const QModelIndex at = grid_->currentIndex();
    if (at.isValid() && d_.columns[at.column()].enterTakesOver)
        preuzmi();
}

void RegisterForm::trazi()
{
    if (!search_)
        return;
    const QString text = search_->text().trimmed();
    const bool fresh = !searching_;
    reload(d_.search.tag);
    searching_ = true;
    const std::optional<data::RegisterRecord> found = table_.findContaining(
        d_.search.field, text, d_.search.tag, fresh ? std::nullopt : std::optional<QString>(lastName_));
    if (found) {
        lastName_ = found->text(d_.search.field);
        nameFound(lastName_);
        select(found->id);
        grid_->setFocus();
        return;
    }
    // past the last row: the next press starts again from the first match
    lastName_.clear();
    nameFound(lastName_);
    {
        // the list would make its first row current when it gets the focus
        const QSignalBlocker quiet(grid_->selectionModel());
        grid_->setFocus();
        grid_->selectionModel()->clearCurrentIndex();
        grid_->selectionModel()->clearSelection();
    }
    grid_->viewport()->update();
}

}  // namespace ui
