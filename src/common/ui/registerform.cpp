#include "common/ui/registerform.h"

#include "common/ui/upitaj.h"
#include "common/ui/uppercaseedit.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

// The list's rows as the register last read them.
class RegisterModel : public QAbstractTableModel {
public:
    RegisterModel(const QList<RegisterColumn> &columns, QObject *parent)
        : QAbstractTableModel(parent), columns_(columns) {}

    void setRows(const QList<data::RegisterRecord> *rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !rows_ ? 0 : int(rows_->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return (*rows_)[index.row()].values.value(columns_[index.column()].field);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return columns_[section].header;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<RegisterColumn> columns_;
    const QList<data::RegisterRecord> *rows_ = nullptr;
};

namespace {

QLineEdit *makeBox(const QString &name, int width, bool capitals, QWidget *parent)
{
    QLineEdit *box = capitals ? new UpperCaseEdit(parent) : new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    return box;
}

QString nines(int digits)
{
    return QString(digits, u'9');
}

}  // namespace

RegisterForm::RegisterForm(data::Database &db, RegisterDescription description, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), table_(db, d_.table, d_.codeField, d_.codeWidth),
      order_(d_.codeTag)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);

    auto *layout = new QVBoxLayout(this);
    if (!d_.searchField.isEmpty()) {
        auto *row = new QHBoxLayout;
        const data::Field *name = table_.db().schema().at(d_.table).field(d_.searchField);
        search_ = makeBox(QStringLiteral("trazi"), name ? name->width : 32767, true, this);
        auto *label = new QLabel(d_.searchCaption, this);
        label->setBuddy(search_);
        auto *find = new QPushButton(QStringLiteral("Trazi"), this);
        connect(find, &QPushButton::clicked, this, &RegisterForm::trazi);
        search_->installEventFilter(this);
        row->addWidget(label);
        row->addWidget(search_, 1);
        row->addWidget(find);
        layout->addLayout(row);
    }

    model_ = new RegisterModel(d_.columns, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RegisterForm::currentChanged);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString &tag = d_.columns[column].tag;
        if (mode_ != Mode::Browse || tag.isEmpty())
            return;
        reload(tag);
        selectRow(0);
    });
    layout->addWidget(grid_, 1);

    auto *form = new QFormLayout;
    code_ = makeBox(d_.codeField, d_.codeWidth, true, this);
    form->addRow(d_.codeCaption, code_);
    for (const RegisterField &f : d_.fields) {
        QLineEdit *box = makeBox(f.name, f.width, f.capitals && f.kind != RegisterField::Kind::Number, this);
        if (f.kind == RegisterField::Kind::Secret)
            maskWithStars(box);
        if (f.kind == RegisterField::Kind::Number)
            box->setValidator(new QIntValidator(0, nines(f.width).toInt(), box));
        if (!f.inputMask.isEmpty())
            box->setInputMask(f.inputMask);
        form->addRow(f.caption, box);
        boxes_ << box;
    }
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *text, void (RegisterForm::*slot)()) {
        auto *b = new QPushButton(QString::fromLatin1(text), this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    unos_ = button("Unos", &RegisterForm::unos);
    ispravka_ = button("Ispravka", &RegisterForm::ispravka);
    brisanje_ = button("Brisanje", &RegisterForm::brisanje);
    preuzmi_ = button("Preuzmi", &RegisterForm::preuzmi);
    prihvati_ = button("Prihvati", &RegisterForm::prihvati);
    odustani_ = button("Odustani", &RegisterForm::odustani);
    layout->addLayout(buttons);

    setMode(Mode::Browse);
}

RegisterForm::~RegisterForm() = default;

std::optional<data::RegisterRecord> RegisterForm::currentRow() const
{
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid() || at.row() >= rows_.size())
        return std::nullopt;
    return rows_[at.row()];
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

void RegisterForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (started_)
        return;
    started_ = true;
    reload(d_.codeTag);
    selectRow(0);
    if (search_)
        search_->setFocus();
    else
        grid_->setFocus();
}

void RegisterForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool RegisterForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == grid_ && e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        const QModelIndex at = grid_->currentIndex();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && at.isValid()
            && d_.columns[at.column()].enterTakesOver) {
            preuzmi();
            return true;
        }
    }
    if (watched == search_ && e->type() == QEvent::FocusOut)
        searching_ = false;
    return QWidget::eventFilter(watched, e);
}

void RegisterForm::setEditingAllowed(bool allowed)
{
    editingAllowed_ = allowed;
    if (!allowed && mode_ != Mode::Browse)
        odustani();
    setMode(mode_);
}

void RegisterForm::setMode(Mode m)
{
    mode_ = m;
    const bool browsing = m == Mode::Browse;
    for (QPushButton *b : {unos_, ispravka_, brisanje_})
        b->setVisible(browsing && editingAllowed_);
    preuzmi_->setVisible(browsing);
    prihvati_->setVisible(!browsing);
    odustani_->setVisible(!browsing);
    code_->setReadOnly(!(m == Mode::New && d_.codeTyped));
    for (QLineEdit *box : boxes_)
        box->setReadOnly(browsing);
    // An open entry belongs to the row it loaded: the list waits until it ends.
    grid_->setEnabled(browsing);
}

void RegisterForm::reload(const QString &tag)
{
    order_ = tag;
    rows_ = table_.rows(tag);
    model_->setRows(&rows_);
}

void RegisterForm::selectRow(int row)
{
    if (row >= 0 && row < rows_.size())
        grid_->setCurrentIndex(model_->index(row, 0));
    else if (rows_.isEmpty())
        clearBoxes();
}

void RegisterForm::select(std::optional<qint64> id)
{
    for (qsizetype i = 0; id && i < rows_.size(); ++i)
        if (rows_[i].id == *id) {
            selectRow(int(i));
            return;
        }
    selectRow(0);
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
    code_->setText(r.text(d_.codeField));
    for (qsizetype i = 0; i < d_.fields.size(); ++i)
        boxes_[i]->setText(d_.fields[i].kind == RegisterField::Kind::Secret ? QString() : r.text(d_.fields[i].name));
}

void RegisterForm::clearBoxes()
{
    code_->clear();
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        boxes_[i]->setText(d_.fields[i].kind == RegisterField::Kind::Number ? QStringLiteral("0") : QString());
        boxes_[i]->home(false);  // a pattern box is typed from its first place
    }
}

QLineEdit *RegisterForm::firstTextBox() const
{
    return boxes_.isEmpty() ? code_ : boxes_.first();
}

QVariantMap RegisterForm::typedValues() const
{
    QVariantMap values;
    for (qsizetype i = 0; i < d_.fields.size(); ++i) {
        const RegisterField &f = d_.fields[i];
        const QString typed = boxes_[i]->text();
        switch (f.kind) {
        case RegisterField::Kind::Secret:
            if (mode_ == Mode::New || !typed.isEmpty())
                values.insert(f.name, f.encode ? f.encode(typed) : typed);
            break;
        case RegisterField::Kind::Number:
            values.insert(f.name, typed.isEmpty() ? QStringLiteral("0") : typed);
            break;
        case RegisterField::Kind::Text:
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
    for (qsizetype i = 0; i < d_.fields.size(); ++i)
        texts.insert(d_.fields[i].name, boxes_[i]->text());
    return texts;
}

bool RegisterForm::entryAccepted(const QVariantMap &, const std::optional<data::RegisterRecord> &)
{
    return true;
}

void RegisterForm::unos()
{
    if (!editingAllowed_)
        return;
    reload(d_.codeTag);
    const QString code = table_.nextCode();
    if (code.isEmpty()) {
        message(QStringLiteral("Obavestenje"), QStringLiteral("Nema vise slobodnih sifara!"));
        selectRow(0);
        return;
    }
    setMode(Mode::New);
    clearBoxes();
    code_->setText(code);
    codeProposed(code);
    (d_.codeTyped ? code_ : firstTextBox())->setFocus();
}

void RegisterForm::ispravka()
{
    if (!editingAllowed_)
        return;
    const std::optional<data::RegisterRecord> r = currentRow();
    if (!r)
        return;
    editId_ = r->id;
    fillBoxes(*r);
    setMode(Mode::Edit);
    firstTextBox()->setFocus();
}

void RegisterForm::prihvati()
{
    if (mode_ != Mode::Browse
        && !entryAccepted(typedTexts(), mode_ == Mode::Edit ? table_.row(editId_) : std::nullopt))
        return;
    const QVariantMap values = typedValues();
    if (mode_ == Mode::New) {
        using Outcome = data::RegisterTable::Insert::Outcome;
        data::RegisterTable::Insert result;
        const QString typedCode = code_->text().trimmed();
        if (!save([&] {
                result = d_.codeTyped ? table_.insertWithCode(typedCode, values) : table_.insertWithNextCode(values);
            }))
            return;
        if (result.outcome == Outcome::CodeTaken) {
            reload(order_);
            select(result.id);
            message(QStringLiteral("Obavestenje"), d_.duplicateMessage);
            code_->setFocus();
            return;
        }
        if (result.outcome == Outcome::NoFreeCode) {
            message(QStringLiteral("Obavestenje"), QStringLiteral("Nema vise slobodnih sifara!"));
            return;
        }
        setMode(Mode::Browse);
        reload(order_);
        select(result.id);
    } else if (mode_ == Mode::Edit) {
        bool found = false;
        if (!save([&] { found = table_.update(editId_, values); }))
            return;
        setMode(Mode::Browse);
        reload(order_);
        if (!found)
            message(QStringLiteral("Obavestenje"), QStringLiteral("Slog je u medjuvremenu obrisan!"));
        select(editId_);
    }
    grid_->setFocus();
}

void RegisterForm::odustani()
{
    setMode(Mode::Browse);
    reload(order_);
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
        reload(order_);
        selectRow(std::min(at, int(rows_.size()) - 1));
    }
    grid_->setFocus();
}

void RegisterForm::preuzmi()
{
    if (const std::optional<data::RegisterRecord> r = currentRow())
        takenOver(*r);
    close();
}

void RegisterForm::trazi()
{
    if (!search_)
        return;
    const QString text = search_->text().trimmed();
    const bool fresh = !searching_;
    reload(d_.searchTag);
    searching_ = true;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const QString name = rows_[i].text(d_.searchField);
        if (name.contains(text) && (fresh || name > lastName_)) {
            lastName_ = name;
            nameFound(name);
            selectRow(int(i));
            grid_->setFocus();
            return;
        }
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
