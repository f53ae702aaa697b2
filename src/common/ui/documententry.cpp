#include "common/ui/documententry.h"

#include "common/ui/boxpanel.h"
#include "common/ui/checkedbox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "common/ui/upitaj.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

DocumentEntry::DocumentEntry(DocumentEntryDescription description, const data::Table &lineFields, DocumentContext context,
                             EntryLines &lines, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), lineFields_(lineFields), context_(std::move(context)),
      lines_(&lines)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);
    auto *layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages_);

    headerPage_ = new QWidget;
    headerPage_->setObjectName(QStringLiteral("zaglavlje"));
    auto *header = new QVBoxLayout(headerPage_);
    headerBoxes_ = new BoxPanel(nullptr, headerPage_);
    header->addWidget(headerBoxes_);
    header->addStretch(1);
    pages_->addTab(headerPage_, d_.headerPage);

    linesPage_ = new QWidget;
    linesPage_->setObjectName(QStringLiteral("stavke"));
    auto *page = new QVBoxLayout(linesPage_);
    lineBoxes_ = new BoxPanel(&lineFields_, linesPage_);
    page->addWidget(lineBoxes_);
    model_ = new RowsModel(lineFields_, d_.columns, this);
    grid_ = makeGrid(model_, linesPage_);
    fitColumns(grid_, lineFields_, d_.columns);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        if (at.isValid())
            lineShown(at.row());
    });
    page->addWidget(grid_, 1);

    if (!d_.totals.isEmpty()) {
        QHash<QString, QLineEdit *> boxes;
        page->addLayout(totalsRow(d_.totals, linesPage_, boxes));
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            if (auto *typed = qobject_cast<NumberBox *>(it.value()))
                typedTotals_.insert(it.key(), typed);
            else
                shownTotals_.insert(it.key(), it.value());
        }
    }

    auto *buttons = new QHBoxLayout;
    newLine_ = button(d_.buttons.newLine, &DocumentEntry::newLine, linesPage_);
    for (QPushButton *b : {newLine_, button(d_.buttons.changeLine, &DocumentEntry::changeLine, linesPage_),
                           button(d_.buttons.deleteLine, &DocumentEntry::deleteLine, linesPage_),
                           button(d_.buttons.save, &DocumentEntry::upisi, linesPage_),
                           button(d_.buttons.cancel, &DocumentEntry::odustani, linesPage_)})
        if (b)
            buttons->addWidget(b);
    buttons->addStretch(1);
    page->addLayout(buttons);
    pages_->addTab(linesPage_, d_.linesPage);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages_->widget(index) == linesPage_ && started_) {
            showTotals();
            linesShown();
        }
    });

    formKey(this, Qt::Key_F8, QStringLiteral("Brisanje stavke"), [this] {
        if (pages_->currentWidget() == linesPage_)
            deleteLine();
    });
    if (d_.escapeLeaves)
        formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { close(); });
    installEnterKeys(this);
}

DocumentEntry::~DocumentEntry()
{
    // an entry deleted without being closed still gives its document free
    if (claimed_ && claims_)
        claims_->release(context_.key);
}

QPushButton *DocumentEntry::button(const QString &caption, void (DocumentEntry::*slot)(), QWidget *parent)
{
    if (caption.isEmpty())
        return nullptr;
    auto *b = new QPushButton(caption, parent);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

bool DocumentEntry::claimDocument()
{
    if (!claims_ || claimed_)
        return true;
    QString refusal;
    if (!claims_->claim(context_.key, refusal)) {
        message(QStringLiteral("Upozorenje"), refusal);
        return false;
    }
    claimed_ = true;
    return true;
}

bool DocumentEntry::start()
{
    if (started_)
        return true;
    const bool change = context_.mode == DocumentContext::Mode::Change;
    if (change && !claimDocument())
        return false;
    if (!open() || (!change && !claimDocument())) {
        if (claimed_ && claims_)
            claims_->release(context_.key);
        claimed_ = false;
        return false;
    }
    started_ = true;
    updateCaption();
    linesChanged();
    if (!focusWidget())  // open() may have chosen the box to begin with
        showHeader();
    if (pages_->currentWidget() == linesPage_)
        linesShown();

    // wide enough for the boxes the form has added and every column, and
    // never smaller than the size its window kept from last time
    const QSize kept = size();
    fitFormToGrid(this, grid_);
    resize(size().expandedTo(kept));
    return true;
}

void DocumentEntry::setNumber(const QString &number)
{
    context_.key.number = number;
    updateCaption();
}

void DocumentEntry::updateCaption()
{
    if (d_.numberCaption.isEmpty() || context_.key.number.trimmed().isEmpty())
        setWindowTitle(d_.title);
    else
        setWindowTitle(d_.numberCaption + context_.key.number.trimmed() + QStringLiteral(" , magacin:")
                       + context_.key.warehouse.trimmed());
}

void DocumentEntry::showHeader(QWidget *focus)
{
    pages_->setCurrentWidget(headerPage_);
    if (!focus) {
        // the page's first box
        for (QWidget *w = headerPage_->nextInFocusChain(); w && w != headerPage_; w = w->nextInFocusChain())
            if (headerPage_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
                focus = w;
                break;
            }
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void DocumentEntry::showLines(QWidget *focus)
{
    pages_->setCurrentWidget(linesPage_);
    if (!focus)
        focus = newLine_ ? static_cast<QWidget *>(newLine_) : grid_;
    focus->setFocus(Qt::OtherFocusReason);
}

core::Decimal DocumentEntry::total(const QString &name) const
{
    if (const NumberBox *box = typedTotals_.value(name))
        return box->value();
    return totalValues_.value(name);
}

void DocumentEntry::setTotal(const QString &name, const core::Decimal &value)
{
    if (NumberBox *box = typedTotals_.value(name))
        box->setValue(value);
    if (QLineEdit *box = shownTotals_.value(name)) {
        totalValues_.insert(name, value);
        showTotal(box, value);
    }
}

void DocumentEntry::showTotals()
{
    const QHash<QString, core::Decimal> sums = totals();
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        setTotal(it.key(), it.value());
}

void DocumentEntry::linesChanged()
{
    QList<QVariantMap> rows;
    rows.reserve(lines_->size());
    for (int i = 0; i < lines_->size(); ++i)
        rows << lines_->row(i);
    model_->setRows(std::move(rows));
    showTotals();
}

void DocumentEntry::lineWritten(int at)
{
    if (at < 0)
        return;
    linesChanged();
    selectLine(at);
    if (newLine_)
        newLine_->setFocus(Qt::OtherFocusReason);
}

void DocumentEntry::selectLine(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex at = model_->index(row, 0);
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
}

int DocumentEntry::currentLine() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() && at.row() < lines_->size() ? at.row() : -1;
}

void DocumentEntry::newLine()
{
    lines_->startNew();
    lineStarted();
}

void DocumentEntry::changeLine()
{
    if (lines_->startChange(currentLine()))
        lineStarted();
}

void DocumentEntry::deleteLine()
{
    const int row = currentLine();
    if (row < 0)
        return;
    if (confirmDelete() && lines_->remove(row)) {
        linesChanged();
        selectLine(std::min(row, lines_->size() - 1));
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void DocumentEntry::upisi()
{
    // a box that refuses its text keeps the document from being written
    for (CheckedBox *box : findChildren<CheckedBox *>()) {
        if (box->acceptable() || !box->isEnabled())
            continue;
        pages_->setCurrentWidget(headerPage_->isAncestorOf(box) ? headerPage_ : linesPage_);
        checkBoxes({box});  // told once: a box that kept the focus has said why
        return;
    }
    const SaveResult result = save();
    if (!result.saved) {
        if (!result.message.isEmpty())
            message(QStringLiteral("Upozorenje"), result.message);
        return;
    }
    saved_ = true;
    close();
}

void DocumentEntry::message(const QString &title, const QString &text)
{
    QMessageBox::warning(this, title, text);
}

bool DocumentEntry::confirmDelete()
{
    return Upitaj::ask(this) == u"D";
}

void DocumentEntry::closeEvent(QCloseEvent *e)
{
    if (finished_) {
        QWidget::closeEvent(e);
        return;
    }
    if (started_ && !saved_ && !leaveUnsaved()) {
        e->ignore();
        return;
    }
    finished_ = true;
    if (claimed_ && claims_)
        claims_->release(context_.key);
    claimed_ = false;
    QWidget::closeEvent(e);
    if (started_)
        emit finished(context_, saved_);
}

}  // namespace ui
