/*
 * Runs the window in which one warehouse document is entered: it builds the pages from a
 * description, moves values between boxes and session, and ends the session on closing. The
 * constructor builds the widgets; start() then opens the session, wraps the pages in scroll areas
 * and fills the boxes, so further pages have to be added before it. A typed line goes through
 * writeLine() into the session's store, and lineWritten() brings grid, totals and boxes back in
 * step. Both upisi() and leave() end in closeEvent(), which reports the result. The flags
 * started_, typing_, saved_ and finished_ steer these steps.
 */
#include "common/ui/documententry.h"

#include "common/ui/boxpanel.h"
#include "common/ui/checkedbox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/entrylinepage.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "common/ui/upitaj.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QTabBar>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
namespace {

// A page's scroll area asks for the page's whole size; only a screen too
// small for it makes the page scroll.
class PageScroll : public QScrollArea {
public:
    // QScrollArea limits its own hint to a few dozen text lines, which would open a large page
    // already scrolling.
    QSize sizeHint() const override
    {
        const QSize page = widget() ? widget()->sizeHint() : QSize();
        return page + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

}  // namespace

// The session must not be null, since start(), lines() and the destructor use it unchecked. It is
// not opened here, so the handlers connected below have to hold back until started_ is set.
DocumentEntry::DocumentEntry(DocumentEntryDescription description, const data::Table &lineFields, DocumentContext context,
                             std::unique_ptr<data::DocumentSession> session, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), lineFields_(lineFields), context_(std::move(context)),
      session_(std::move(session))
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
    headerBoxes_ = new BoxPanel(d_.headerTable, headerPage_);
    headerBoxes_->add(d_.header);
    header->addWidget(headerBoxes_);
    header->addStretch(1);
    pages_->addTab(headerPage_, d_.headerPage);

    linesPage_ = new QWidget;
    linesPage_->setObjectName(QStringLiteral("stavke"));
    auto *page = new QVBoxLayout(linesPage_);
    // The panel gets the address of the entry's own copy of the table, so the caller's argument
    // need not outlive the constructor.
    lineBoxes_ = new BoxPanel(&lineFields_, linesPage_);
    lineBoxes_->add(d_.lines);
    // The chain runs before the write, so the values it works out are already in the boxes when
    // typedLine() reads them. Only boxes the user has changed are passed to it.
    lineBoxes_->setAfterLeft([this](const QString &name) {
        if (chain_) {
            QVariantMap typed;
            for (const FieldBox &b : lineBoxes_->boxes())
                if (b.modified())
                    typed.insert(b.name(), b.value());
            if (const std::optional<QVariantMap> shown = chain_(name, typed))
                lineBoxes_->setValues(*shown);
        }
        // With lineWrittenBy "kolicina", leaving "sifrob" gives true without a write, while
        // leaving "kolicina" gives whatever writeLine() answers.
        return name != d_.lineWrittenBy || writeLine();
    });
    for (BoxPanel *panel : {headerBoxes_, lineBoxes_})
        connect(panel, &BoxPanel::refused, this, [this](const QString &title, const QString &text) {
            message(title, text);
            comeBack();
        });
    page->addWidget(lineBoxes_);
    model_ = new RowsModel(lineFields_, d_.columns, this);
    grid_ = makeGrid(model_, linesPage_);
    fitColumns(grid_, lineFields_, d_.columns);
    // The model shows copies of the rows, so the row is checked against the store before its
    // values are read. The handler also runs when selectLine() moves the current row, not just
    // when the user does.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        if (!at.isValid())
            return;
        if (!d_.lines.isEmpty() && at.row() < lines().size())
            lineBoxes_->setValues(session_->lineValues(at.row()));
        lineShown(at.row());
    });
    page->addWidget(grid_, 1);

    if (!d_.totals.isEmpty()) {
        QHash<QString, QLineEdit *> boxes;
        page->addLayout(totalsRow(d_.totals, linesPage_, boxes));
        // A total the user may type over is a NumberBox and holds its own value; any other box
        // shows text only, so its value is kept in totalValues_. total() relies on this split.
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            if (auto *typed = qobject_cast<NumberBox *>(it.value()))
                typedTotals_.insert(it.key(), typed);
            else
                shownTotals_.insert(it.key(), it.value());
        }
    }

    const bool ownLines = !d_.linesPage.isEmpty();
    // the save and cancel stand on the lines page, else under the pages
    QWidget *saveParent = linesPage_;
    if (!ownLines) {
        saveBar_ = new QWidget(this);
        saveBar_->setObjectName(QStringLiteral("upis"));
        saveParent = saveBar_;
    }
    auto *buttons = new QHBoxLayout;
    // newLine_ is null when the lines page is left out or the caption is empty, so later code
    // tests it before giving it the focus.
    newLine_ = ownLines ? button(d_.buttons.newLine, &DocumentEntry::newLine, linesPage_) : nullptr;
    QList<QPushButton *> lineButtons{newLine_};
    if (ownLines)
        lineButtons << button(d_.buttons.changeLine, &DocumentEntry::changeLine, linesPage_)
                    << button(d_.buttons.deleteLine, &DocumentEntry::deleteLine, linesPage_);
    for (QPushButton *b : lineButtons << button(d_.buttons.save, &DocumentEntry::upisi, saveParent))
        if (b) {
            buttons->addWidget(b);
            // These buttons are disabled while a line is typed. The cancel button is added below
            // without joining the list, so the user can still leave in the middle of a line.
            browsingButtons_ << b;
        }
    if (QPushButton *b = button(d_.buttons.cancel, &DocumentEntry::leave, saveParent))
        buttons->addWidget(b);
    buttons->addStretch(1);
    if (ownLines) {
        page->addLayout(buttons);
        pages_->addTab(linesPage_, d_.linesPage);
    } else {
        buttons->setContentsMargins(0, 0, 0, 0);
        saveBar_->setLayout(buttons);
        layout->addWidget(saveBar_);
        // Without its tab the lines page still exists as a hidden child, so linesChanged() and
        // setTyping() can use the model and grid without testing for them.
        linesPage_->setParent(this);
        linesPage_->hide();
    }
    // The started_ test matters because wrapping the pages in start() removes and inserts tabs,
    // which also changes the current one. For the lines page, linesShown() runs before pageLeft()
    // and pageShown().
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (pages_->widget(index) == tabOf(linesPage_) && started_) {
            showTotals();
            linesShown();
        }
        turned(index);
    });

    // The key is ignored during typing because deleting a line would refill the boxes and lose
    // what is being typed.
    if (d_.f8DeletesLine)
        formKey(this, Qt::Key_F8, QStringLiteral("Brisanje stavke"), [this] {
            if (!d_.linesPage.isEmpty() && pages_->currentWidget() == tabOf(linesPage_) && !typing_)
                deleteLine();
        });
    if (d_.escapeLeaves)
        formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { leave(); });
    installEnterKeys(this);
}

// After an ordinary close, closeEvent() has already called close(), so this is a second call on
// the same session.
DocumentEntry::~DocumentEntry()
{
    // an entry deleted without being closed still ends its session
    session_->close();
}

QScrollArea *DocumentEntry::scrolled(QWidget *page)
{
    // a page that holds more than the screen scrolls, so the form fits it;
    // wrapped once the form has built its boxes, so they count in its size
    const int at = pages_->indexOf(page);
    const QString caption = pages_->tabText(at);
    // Removing the front tab makes its neighbour current, and inserting the page again does not
    // undo that. Wrapping the header at index 0 would otherwise leave the lines page in front.
    const bool current = pages_->currentIndex() == at;
    pages_->removeTab(at);
    auto *scroll = new PageScroll;
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // removeTab() does not delete the page; from here the scroll area owns it.
    scroll->setWidget(page);
    pages_->insertTab(at, scroll, caption);
    if (current)
        pages_->setCurrentIndex(at);
    return scroll;
}

// Gives the widget that stands in the tab bar for a page: its scroll area once start() has wrapped
// it, the page itself before that. Calls on pages_ need this widget, because the tabs no longer
// hold the pages directly.
QWidget *DocumentEntry::tabOf(QWidget *page) const
{
    if (QScrollArea *added = scrolls_.value(page))
        return added;
    // An added page that is not wrapped yet has to be caught here, or it would be taken for the
    // header page below.
    if (addedPages_.contains(page))
        return page;
    QScrollArea *scroll = page == linesPage_ ? linesScroll_ : headerScroll_;
    return scroll ? static_cast<QWidget *>(scroll) : page;
}

// The reverse of tabOf(). A tab that matches no added page and not the lines page, even a null
// one, counts as the header page.
QWidget *DocumentEntry::pageOfTab(QWidget *tab) const
{
    for (QWidget *p : addedPages_)
        if (tabOf(p) == tab)
            return p;
    return tab == tabOf(linesPage_) ? linesPage_ : headerPage_;
}

QWidget *DocumentEntry::currentPage() const
{
    return pageOfTab(pages_->currentWidget());
}

QWidget *DocumentEntry::page(const QString &name) const
{
    for (QWidget *p : addedPages_)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

void DocumentEntry::addPage(const QString &caption, QWidget *page)
{
    // start() wraps just the pages in this list, and page() and pageOfTab() search it.
    addedPages_ << page;
    pages_->addTab(page, caption);
}

LinePage *DocumentEntry::addLinePage(EntryLinePage description, const data::Table &lineFields, data::EntryLines &lines)
{
    // The caption is copied first because the description is moved away on the next line.
    const QString caption = description.caption;
    auto *p = new LinePage(std::move(description), lineFields, lines);
    p->confirmDelete = [this] { return confirmDelete(); };
    p->message = [this](const QString &title, const QString &text) {
        message(title, text);
        comeBack();
    };
    connect(p, &LinePage::typingChanged, this, &DocumentEntry::pageTyping);
    // Changes on an added page mark the session too, so unsavedWork() counts them.
    connect(p, &LinePage::changed, this, [this] { session_->markLinesChanged(); });
    linePages_ << p;
    addPage(caption, p);
    return p;
}

// typing_ is left alone here, so typingLine() speaks for the built-in lines page only.
void DocumentEntry::pageTyping(bool typing)
{
    // while a line is typed on a page the entry waits for it
    pages_->tabBar()->setEnabled(!typing);
    if (saveBar_)
        saveBar_->setEnabled(!typing);
}

void DocumentEntry::turned(int index)
{
    QWidget *now = pageOfTab(pages_->widget(index));
    if (!started_ || now == shownPage_)
        return;
    QWidget *before = shownPage_;
    // Moved on before the hooks run, so a hook that turns the page again is compared with the new
    // page.
    shownPage_ = now;
    // saveOn is matched against the page's own name, such as "zaglavlje", and not the scroll
    // area's "zaglavlje_scroll".
    if (saveBar_)
        saveBar_->setVisible(d_.saveOn.isEmpty() || d_.saveOn.contains(now->objectName()));
    if (before)
        pageLeft(before);
    pageShown(now);
}

void DocumentEntry::showPage(QWidget *page, QWidget *focus)
{
    pages_->setCurrentWidget(tabOf(page));
    if (!focus)
        focus = firstBox(page);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

QWidget *DocumentEntry::firstBox(QWidget *page) const
{
    // The focus chain is a ring through the whole window, so widgets outside the page are skipped
    // and the walk ends on coming back to the page. isVisibleTo() also works while the window
    // itself is still hidden.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page))
            return w;
    return nullptr;
}

QPushButton *DocumentEntry::button(const QString &caption, void (DocumentEntry::*slot)(), QWidget *parent)
{
    if (caption.isEmpty())
        return nullptr;
    auto *b = new QPushButton(caption, parent);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

bool DocumentEntry::start()
{
    // A repeated call must not open the session again.
    if (started_)
        return true;
    const data::Outcome o = session_->open();
    if (!o.isDone()) {
        tell(o);
        return false;
    }
    headerScroll_ = scrolled(headerPage_);
    if (!d_.linesPage.isEmpty())
        linesScroll_ = scrolled(linesPage_);
    for (QWidget *p : std::as_const(addedPages_))
        scrolls_.insert(p, scrolled(p));
    for (LinePage *p : std::as_const(linePages_))
        p->linesChanged();
    // Set before opened(), so a page turned there already runs the page hooks; shownPage_ is still
    // null then, so pageLeft() is not called.
    started_ = true;
    context_.key.number = session_->number();
    if (!d_.header.isEmpty())
        headerBoxes_->setValues(session_->headerValues());
    // Runs after the header boxes are filled, so the form can replace what the session gave.
    opened();
    updateCaption();
    linesChanged();
    // Boxes are looked up once, so one created after this point does not set edited_.
    watchEdits();
    if (!focusWidget())  // open() may have chosen the box to begin with
        showHeader();
    if (pages_->currentWidget() == tabOf(linesPage_))
        linesShown();
    shownPage_ = currentPage();
    if (saveBar_)
        saveBar_->setVisible(d_.saveOn.isEmpty() || d_.saveOn.contains(shownPage_->objectName()));
    pageShown(shownPage_);

    // wide enough for the boxes the form has added and every column, and
    // never smaller than the size its window kept from last time
    const QSize kept = size();
    const QTableView *widest = d_.linesPage.isEmpty() ? nullptr : grid_;
    for (const LinePage *p : std::as_const(linePages_))
        if (!widest || gridWidth(p->grid()) > gridWidth(widest))
            widest = p->grid();
    // With no lines grid in any tab, the hidden built-in grid serves as the measure.
    fitFormToGrid(this, widest ? widest : grid_);
    // The larger side wins in each direction: fitted to 900 by 500 with 800 by 600 kept, the
    // window becomes 900 by 600.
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
    // Number "12" in warehouse "01" with the caption "Kalkulacija domace robe:" gives "Kalkulacija
    // domace robe:12 , magacin:01". A number of blanks counts as none.
    if (d_.numberCaption.isEmpty() || context_.key.number.trimmed().isEmpty())
        setWindowTitle(d_.title);
    else
        setWindowTitle(d_.numberCaption + context_.key.number.trimmed() + QStringLiteral(" , magacin:")
                       + context_.key.warehouse.trimmed());
}

void DocumentEntry::showHeader(QWidget *focus)
{
    pages_->setCurrentWidget(tabOf(headerPage_));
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
    pages_->setCurrentWidget(tabOf(linesPage_));
    if (!focus)
        focus = newLine_ ? static_cast<QWidget *>(newLine_) : grid_;
    focus->setFocus(Qt::OtherFocusReason);
}

core::Decimal DocumentEntry::total(const QString &name) const
{
    if (const NumberBox *box = typedTotals_.value(name))
        return box->value();
    // A name without a total box, or one not set yet, gives a default Decimal.
    return totalValues_.value(name);
}

void DocumentEntry::setTotal(const QString &name, const core::Decimal &value)
{
    if (NumberBox *box = typedTotals_.value(name))
        box->setValue(value);
    if (QLineEdit *box = shownTotals_.value(name)) {
        // The value is kept beside the box so that total() need not read it back from the shown
        // text.
        totalValues_.insert(name, value);
        showTotal(box, value);
    }
}

// Overwrites typed totals as well: what the user typed lasts only if totals() leaves that name
// out.
void DocumentEntry::showTotals()
{
    const QHash<QString, core::Decimal> sums = totals();
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        setTotal(it.key(), it.value());
}

// The model has no link to the store, so a change to the lines shows only after this call.
void DocumentEntry::linesChanged()
{
    QList<QVariantMap> rows;
    const data::EntryLines &store = lines();
    rows.reserve(store.size());
    for (int i = 0; i < store.size(); ++i)
        rows << store.row(i);
    model_->setRows(std::move(rows));
    showTotals();
}

bool DocumentEntry::unsavedWork() const
{
    // edited_ is never set back, and line boxes set it too, so a line typed and then given up
    // still makes leaving ask.
    return started_ && !saved_ && (edited_ || session_->linesChanged());
}

void DocumentEntry::watchEdits()
{
    // what the user types or picks, not what the form shows
    for (QLineEdit *box : findChildren<QLineEdit *>())
        connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, &QComboBox::activated, this, [this] { edited_ = true; });
}

void DocumentEntry::setTyping(bool typing)
{
    typing_ = typing;
    for (QPushButton *b : std::as_const(browsingButtons_))
        b->setEnabled(!typing);
    // A click in the grid would load another line into the boxes over the one being typed.
    grid_->setEnabled(!typing);
    pages_->tabBar()->setEnabled(!typing);
}

void DocumentEntry::tell(const data::Outcome &outcome)
{
    if (!outcome.isRefused())
        return;
    message(outcome.title, outcome.text);
    comeBack();
}

void DocumentEntry::comeBack()
{
    // after a message box the keyboard is back in this form, in the box it left
    if (isVisible())
        activateWindow();
}

bool DocumentEntry::lineWrite(const data::Outcome &outcome, int at)
{
    if (!outcome.isDone()) {
        tell(outcome);
        return false;
    }
    lineWritten(at);
    // A write reported as done but without a row changes nothing on screen and counts as not
    // written.
    return at >= 0;
}

void DocumentEntry::lineWritten(int at)
{
    if (at < 0)
        return;
    session_->markLinesChanged();
    // The order matters: a disabled button cannot take the focus, and the new row must be in the
    // model before selectLine() can find it.
    setTyping(false);
    linesChanged();
    selectLine(at);
    if (!d_.lines.isEmpty())  // what the store made of the line (a margin worked out)
        lineBoxes_->setValues(session_->lineValues(at));
    if (newLine_)
        newLine_->setFocus(Qt::OtherFocusReason);
}

void DocumentEntry::lineGivenUp()
{
    lines().reset();
    setTyping(false);
    if (newLine_)
        newLine_->setFocus(Qt::OtherFocusReason);
}

// Unlike writeLine(), a failure shows no message here and ends the typing instead of keeping the
// line open.
bool DocumentEntry::writeOrGiveUp(const QVariantMap &typed)
{
    int at = -1;
    if (!session_->writeLine(typed, at).isDone()) {
        linesChanged();
        lineGivenUp();
        return false;
    }
    lines().written(at);
    lineWritten(at);
    return true;
}

void DocumentEntry::selectLine(int row)
{
    // An empty grid passes -1 here after its last line is deleted.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex at = model_->index(row, 0);
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
}

int DocumentEntry::currentLine() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() && at.row() < lines().size() ? at.row() : -1;
}

void DocumentEntry::newLine()
{
    // The store's mode is set first, so lineStarted() can tell a new line from a changed one.
    lines().startNew();
    setTyping(true);
    if (!d_.lines.isEmpty()) {
        lineBoxes_->clear([](const Field &f) { return f.keptByNewLine; });
        focusFirstLineBox();
    }
    lineStarted();
}

void DocumentEntry::changeLine()
{
    if (!lines().startChange(currentLine()))
        return;
    setTyping(true);
    if (!d_.lines.isEmpty()) {
        lineBoxes_->setValues(session_->lineValues(lines().current()));
        focusFirstLineBox();
    }
    lineStarted();
}

void DocumentEntry::focusFirstLineBox()
{
    for (const FieldBox &b : lineBoxes_->boxes())
        if (!b.field().readOnly && b.widget()->isEnabled()) {
            b.widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
}

QVariantMap DocumentEntry::typedLine() const
{
    return lineBoxes_->values();
}

bool DocumentEntry::writeLine()
{
    // at stays -1 if the session sets no row. An outcome that is neither done nor refused then
    // leaves the entry in typing, although the result is true.
    int at = -1;
    const data::Outcome o = session_->writeLine(typedLine(), at);
    if (o.isRefused()) {
        tell(o);
        return false;
    }
    lineWritten(at);
    return true;
}

void DocumentEntry::deleteLine()
{
    const int row = currentLine();
    if (row < 0)
        return;
    if (confirmDelete() && lines().remove(row)) {
        session_->markLinesChanged();
        linesChanged();
        // Deleting row 0 of three selects the line that moved up to 0; deleting row 2 selects
        // min(2, 1) = 1; deleting the only line gives -1, which selects nothing.
        selectLine(std::min(row, lines().size() - 1));
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void DocumentEntry::upisi()
{
    // a box that refuses its text keeps the document from being written
    for (CheckedBox *box : findChildren<CheckedBox *>()) {
        if (box->acceptable() || !box->isEnabled())
            continue;
        // Finds the page holding the box, so it is in front when the user is told. The first such
        // box ends the save; the others come up on the next try.
        QWidget *holder = headerPage_->isAncestorOf(box) ? headerPage_ : linesPage_;
        for (QWidget *p : std::as_const(addedPages_))
            if (p->isAncestorOf(box))
                holder = p;
        pages_->setCurrentWidget(tabOf(holder));
        checkBoxes({box});  // told once: a box that kept the focus has said why
        return;
    }
    if (!d_.header.isEmpty())
        session_->takeHeaderValues(headerBoxes_->values());
    // Called after the header boxes are handed over, so the form's own values win.
    takeHeader();
    const data::Outcome o = session_->save();
    if (!o.isDone()) {
        tell(o);
        return;
    }
    // Set before close(), so closeEvent() finds no unsaved work and finished() carries true.
    saved_ = true;
    close();
}

void DocumentEntry::leave()
{
    if (unsavedWork() && !confirmLeave()) {
        comeBack();
        return;
    }
    // Keeps closeEvent() from asking the same question twice; it is reset in case the window
    // refuses to close.
    leaveAsked_ = true;
    close();
    leaveAsked_ = false;
}

bool DocumentEntry::confirmLeave()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pitanje"),
                    QStringLiteral("Dokument nije upisan. Da li zelite da odustanete od izmena?"), QMessageBox::NoButton,
                    this);
    QPushButton *yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    // Enter and Esc both answer "Ne", so a hasty key keeps the document open.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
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
    // Later close events pass straight through, so finished() is not sent twice. Below, only a
    // close from the window system asks; a close() call from the program does not.
    if (finished_) {
        QWidget::closeEvent(e);
        return;
    }
    // the close box asks as Esc and "Odustani" do
    if (e->spontaneous() && !leaveAsked_ && unsavedWork() && !confirmLeave()) {
        e->ignore();
        comeBack();
        return;
    }
    // Set before the signal, so a receiver that closes the entry again ends in the early return
    // above.
    finished_ = true;
    session_->close();
    QWidget::closeEvent(e);
    // An entry whose start() failed closes without reporting.
    if (started_)
        emit finished(context_, saved_);
}

}  // namespace ui
