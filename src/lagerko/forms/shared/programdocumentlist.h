#pragma once

#include "common/ui/documentcontext.h"
#include "common/ui/documentlist.h"
#include "lagerko/proc/pregled.h"
#include "lagerko/proc/session.h"

#include <functional>

namespace ui {
class DocumentEntry;
}

namespace lagerko {

// What a document list of the trade program is (members in the order
// declared here); see ProgramDocumentList.
struct ProgramListDescription {
    ui::DocumentListDescription list{};
    ListSource source{};   // where "Prikaži" takes the rows
    QString tabela{};      // the header table the lock toggle works on (m.tabela)
    QString vrstadok{};    // the kind the posting posts (m.vrstadok)
    // "Izmena" of a locked document is refused with this message
    // ("Kalkulacija je zakljucana!"); empty: a locked document opens.
    QString lockedMessage{};
    // The list opens on the warehouse chosen last anywhere (m.magacin);
    // otherwise with no warehouse.
    bool keepsWarehouse = false;
};

// A document list of the trade program over its list table pregled: one
// document list at a time (m.aktivnost; a second one is refused with
// "Morate prvo zatvoriti tekuci posao!"), the warehouse box looked up in
// magacin, "Prikaži" filling pregled from the description's headers, "Nadji
// dokument" through nadji, the lock toggle zakotk and the posting knjizi
// (the buttons and the shortcut menus of the check columns), and the delete
// asked through upitaj and never done on a locked document. The list keeps
// its own warehouse; before each procedure it runs it sets the publics that
// procedure and the layouts read (m.magacin, m.brdok, m.tabela, m.vrstadok).
//
// A concrete list is its description and three rules:
//
//   class Kalkulac : public ProgramDocumentList {
//   public:
//       Kalkulac(Session &s, QWidget *parent) : ProgramDocumentList(s, description(), parent) {}
//   protected:
//       ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override { return new Uikalk(s_, c, this); }
//       void removeDocument(const ui::DocumentContext &c) override { deleteCosting(s_, c.key.warehouse, c.key.number); }
//       void print(const ui::DocumentContext &c) override { ... }
//   };
//   forms.add(u"kalkulac"_s, ProgramDocumentList::opener<Kalkulac>());
class ProgramDocumentList : public ui::DocumentList {
    Q_OBJECT
public:
    ~ProgramDocumentList() override;

    // Opens list `List` (constructed as List(Session &, QWidget *parent))
    // unless another document list is open; nullptr then, the user told.
    template <class List>
    static QWidget *open(Session &s, QWidget *parent)
    {
        if (jobRunning(s))
            return nullptr;
        return new List(s, parent);
    }
    // The opener of the program's form registry.
    template <class List>
    static auto opener()
    {
        return [](Session &s, QWidget *parent) { return open<List>(s, parent); };
    }
    // The message of the single-job guard.
    static QString jobRunningText() { return QStringLiteral("Morate prvo zatvoriti tekuci posao!"); }

protected:
    ProgramDocumentList(Session &s, ProgramListDescription description, QWidget *parent = nullptr);

    // The entry of a new document (c.key.number empty) or of the row's
    // document, not yet started; nullptr opens nothing.
    virtual ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) = 0;
    // "Brisanje" after the user said "Da", on an unlocked document: the
    // procedure that deletes it (and tells the user what went wrong).
    virtual void removeDocument(const ui::DocumentContext &c) = 0;
    // "Stampanje" of the document.
    virtual void print(const ui::DocumentContext &c) = 0;

    const ProgramListDescription &programDescription() const { return pd_; }
    // The document of a list row, as an entry opened for change gets it.
    ui::DocumentContext contextOf(const QVariantMap &row) const;
    // Sets m.magacin, m.brdok, m.tabela and m.vrstadok to the document's.
    void publish(const ui::DocumentContext &c);
    // `action` on the current row's document, published first; nothing
    // without a current row.
    void onCurrent(const std::function<void(const ui::DocumentContext &)> &action);
    static bool locked(const QVariantMap &row);

    bool acceptWarehouse(const QString &code) override;
    QList<QVariantMap> fillRows(const QString &warehouse, const QString &tag) override;
    QList<QVariantMap> readRows(const QString &tag) override;
    void newDocument() override;
    void changeDocument(const QVariantMap &row) override;
    void deleteDocument(const QVariantMap &row) override;
    void printDocument(const QVariantMap &row) override;
    std::optional<qint64> findDocument() override;
    void lockDocument(const std::optional<QVariantMap> &row) override;
    void postDocument(const std::optional<QVariantMap> &row) override;
    void rowMenu(const QString &field, const QVariantMap &row, const QPoint &globalPos) override;
    void rowChosen(const QVariantMap &row) override;
    void closeEvent(QCloseEvent *e) override;

    Session &s_;

private:
    static bool jobRunning(Session &s);
    void endJob();
    std::optional<qint64> idOf(const std::optional<QVariantMap> &row) const;
    QString numberOf(const QVariantMap &row) const;

    ProgramListDescription pd_;
    bool job_ = true;
};

}  // namespace lagerko
