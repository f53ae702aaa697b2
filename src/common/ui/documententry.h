#pragma once

#include "common/core/decimal.h"
#include "common/data/schema.h"
#include "common/data/documentsession.h"
#include "common/ui/documentcontext.h"
#include "common/ui/documententrydescription.h"
#include "common/ui/entrylinepage.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace ui {

class BoxPanel;
class LinePage;
class NumberBox;
class RowsModel;

// The two-page document entry shell over a document session: the page
// "Zaglavlje" with the header's boxes, the page "Stavke" with the line boxes
// over a grid of the lines, running totals and the buttons "Unos stavke",
// "Izmena stavke", "Brisanje stavke" (F8), the save and "Odustani".
//
// The session (data::DocumentSession) is the document: start() opens and
// claims it, the save button saves it, and it is closed exactly once, when
// the entry closes saved or unsaved or is destroyed. The shell is the one
// place that shows what the session refuses.
//
// Two states: browsing, and a line being typed ("Unos stavke" or "Izmena
// stavke" until the line is written), when only the line boxes and the
// write are live. A box entered by Enter, Tab or the program has its text
// selected, so typing replaces it. Esc, "Odustani" and the close box ask
// before unsaved lines or header changes are thrown away.
//
// An entry is described by its header and line fields (named as the
// members of its session's header and line structs): the shell builds the
// boxes of both pages from the description, fills the header boxes from
// the session when it opens (headerValues) and hands them back before the
// save (takeHeaderValues), fills the line boxes from the line being changed
// or shown (lineValues), empties them for a new line, and writes the line
// to the store (writeLine) when the box `lineWrittenBy` is left. The form
// adds only its rules: BoxPanel::whenLeft on its boxes and the hooks below.
// A form may still build boxes of its own on headerBoxes() and lineBoxes(),
// show the document in opened(), take it in takeHeader() and report the
// lines it writes itself through lineWrite().
//
// An entry of more pages adds them before start(): plain pages (addPage)
// and lines pages of their own lines (addLinePage), in tab order after the
// header page; an empty DocumentEntryDescription::linesPage leaves the
// built-in lines page out, and the save and "Odustani" then stand under the
// pages, shown only on the pages DocumentEntryDescription::saveOn names.
// pageShown() and pageLeft() follow the pages the user turns.
class DocumentEntry : public QWidget {
    Q_OBJECT
public:
    // `lineFields` describes the fields of the lines' rows (widths, scales).
    DocumentEntry(DocumentEntryDescription description, const ::data::Table &lineFields, DocumentContext context,
                  std::unique_ptr<::data::DocumentSession> session, QWidget *parent = nullptr);
    ~DocumentEntry() override;

    const DocumentEntryDescription &description() const { return d_; }
    const DocumentContext &context() const { return context_; }
    ::data::DocumentSession &session() const { return *session_; }
    ::data::EntryLines &lines() const { return session_->lines(); }
    // Opens the session (claiming the document). False when it may not or
    // cannot be opened (the user was told): the entry must not be shown then.
    bool start();
    bool saved() const { return saved_; }
    // A line is being typed: only the line boxes and the write are live.
    bool typingLine() const { return typing_; }
    // Unsaved lines or header changes, which leaving asks about.
    bool unsavedWork() const;

    BoxPanel &headerBoxes() const { return *headerBoxes_; }
    BoxPanel &lineBoxes() const { return *lineBoxes_; }
    QWidget *headerPage() const { return headerPage_; }
    // The page in front: headerPage() or linesPage().
    QWidget *currentPage() const;
    QWidget *linesPage() const { return linesPage_; }
    // A page added by addPage or addLinePage (its objectName), else nullptr.
    QWidget *page(const QString &name) const;
    // Adds a page after the others (before start()); the entry owns it.
    void addPage(const QString &caption, QWidget *page);
    // Adds a lines page over `lines` (owned by the form or its session,
    // alive as long as the entry); its rows have the fields of `lineFields`.
    LinePage *addLinePage(EntryLinePage description, const ::data::Table &lineFields, ::data::EntryLines &lines);
    const QList<LinePage *> &linePages() const { return linePages_; }
    // Brings `page` to the front, the focus in `focus` (else the page's first box).
    void showPage(QWidget *page, QWidget *focus = nullptr);
    QTableView *lineGrid() const { return grid_; }
    // The button that starts a new line (nullptr when the entry has none).
    QPushButton *newLineButton() const { return newLine_; }
    // Shows a page, the focus in `focus` (else the page's first box).
    void showHeader(QWidget *focus = nullptr);
    void showLines(QWidget *focus = nullptr);
    // What a total box shows.
    core::Decimal total(const QString &name) const;

signals:
    // Once, when the entry has closed, saved or not.
    void finished(const ui::DocumentContext &context, bool saved);

protected:
    template <class Session>
    Session &sessionAs() const
    {
        return static_cast<Session &>(*session_);
    }
    // The document's number changed after it opened (the caption follows).
    void setNumber(const QString &number);
    // The session has opened the document: the boxes show it.
    virtual void opened() {}
    // Before the save: the header boxes go into the session's header.
    virtual void takeHeader() {}
    // "Unos stavke" or "Izmena stavke" began a line (see lines().mode()).
    virtual void lineStarted() {}
    // The grid's current line is `row`.
    virtual void lineShown(int) {}
    // The line the store is handed when `lineWrittenBy` is left: the line
    // boxes' values by default.
    virtual QVariantMap typedLine() const;
    // Line boxes worked out from each other (a price chain): when a line box
    // is left, the boxes typed over since they were last shown go in by
    // field name, and what comes back is shown; none for a box outside it.
    using LineChain = std::function<std::optional<QVariantMap>(const QString &field, const QVariantMap &typed)>;
    void setLineChain(LineChain chain) { chain_ = std::move(chain); }
    // The lines page came to the front.
    virtual void linesShown() {}
    // The user turned from page `left` to page `shown` (the pages
    // themselves, as added); pageLeft runs first.
    virtual void pageLeft(QWidget *) {}
    virtual void pageShown(QWidget *) {}
    // The running totals by the names of the total boxes; the session's by default.
    virtual QHash<QString, core::Decimal> totals() const { return session_->totals(); }
    // A line was written at `at` (lines().commit() or the store's own
    // write, then lines().written()): the grid stands on it, the totals
    // follow and the focus goes to "Unos stavke". Nothing for -1.
    void lineWritten(int at);
    // The line typed was given up, nothing written: back to browsing.
    void lineGivenUp();
    // A form's own line write: `typed` (the line boxes' values and what the
    // form found beside them) to the store; written, lineWritten(); anything
    // else (refused and told by the procedure, or given up) back to browsing
    // without a line. True when written.
    bool writeOrGiveUp(const QVariantMap &typed);
    // What the line store made of a line: done, it was written at `at`
    // (lineWritten); refused, the user is told once and the boxes keep the
    // line. True when written.
    bool lineWrite(const ::data::Outcome &outcome, int at);
    // Tells the user what the session refused; nothing for done or given up.
    void tell(const ::data::Outcome &outcome);
    // The lines changed otherwise (loaded, removed): grid and totals follow.
    void linesChanged();
    // Puts a total the form works out itself into its box.
    void setTotal(const QString &name, const core::Decimal &value);

    virtual void message(const QString &title, const QString &text);
    virtual bool confirmDelete();
    // Leaving with unsaved work: true to throw it away.
    virtual bool confirmLeave();

    void closeEvent(QCloseEvent *e) override;

private:
    void newLine();
    void changeLine();
    void focusFirstLineBox();
    // The typed line to the store; false when it was refused (told).
    bool writeLine();
    void deleteLine();
    void upisi();
    void leave();
    void comeBack();
    void setTyping(bool typing);
    void watchEdits();
    void updateCaption();
    void showTotals();
    void selectLine(int row);
    int currentLine() const;
    QPushButton *button(const QString &caption, void (DocumentEntry::*slot)(), QWidget *parent);
    QScrollArea *scrolled(QWidget *page);
    QWidget *tabOf(QWidget *page) const;
    QWidget *pageOfTab(QWidget *tab) const;
    void turned(int index);
    void pageTyping(bool typing);
    QWidget *firstBox(QWidget *page) const;

    DocumentEntryDescription d_;
    LineChain chain_;
    ::data::Table lineFields_;
    DocumentContext context_;
    std::unique_ptr<::data::DocumentSession> session_;
    bool started_ = false, saved_ = false, finished_ = false;
    bool typing_ = false, edited_ = false, leaveAsked_ = false;

    QTabWidget *pages_;
    QWidget *headerPage_, *linesPage_;
    QScrollArea *headerScroll_ = nullptr, *linesScroll_ = nullptr;
    BoxPanel *headerBoxes_, *lineBoxes_;
    RowsModel *model_;
    QTableView *grid_;
    QHash<QString, NumberBox *> typedTotals_;
    QHash<QString, QLineEdit *> shownTotals_;
    QHash<QString, core::Decimal> totalValues_;
    QPushButton *newLine_ = nullptr;
    QList<QPushButton *> browsingButtons_;
    QList<QWidget *> addedPages_;
    QList<LinePage *> linePages_;
    QHash<QWidget *, QScrollArea *> scrolls_;  // an added page's scroll area
    QWidget *saveBar_ = nullptr;                 // the save and cancel under the pages
    QWidget *shownPage_ = nullptr;
};

}  // namespace ui
