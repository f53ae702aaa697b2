#pragma once

#include "common/ui/documentcontext.h"
#include "common/ui/documentlist.h"
#include "lagerko/proc/session.h"

#include <functional>
#include <optional>

namespace lagerko {

// What a list of documents numbered program-wide is (members in the order
// declared here).
struct ProgramWideListDescription {
    ui::DocumentListDescription list{};
    QString headers{};     // the header table
    QStringList fields{};  // the header fields the rows show
    // The entry of a new document (an empty number) or of a row's; it runs
    // beside the list and stays open when the list closes.
    std::function<ui::DocumentEntry *(Session &, const ui::DocumentContext &, QWidget *parent)> entry{};
    // The warehouse a new document starts in; none: the one chosen last (m.magacin).
    std::optional<QString> newWarehouse{};
    // The number "Nova" proposes to the entry of a new document (its
    // context's number); none: the entry draws its own.
    std::function<QString(Session &)> proposedNumber{};
    // "Izmena" and "Brisanje" ask the master password first; a wrong one is
    // refused with this text ("Upozorenje!!!!"). Empty: no password.
    QString passwordRefusal{};
};

// A list of the documents of every warehouse that are numbered program-wide
// and found by number alone (internal notes, stock corrections): no
// warehouse box, no part in the single-job guard, its entries beside it,
// each claiming its document. "Nadji dokument" stands on the first number
// beginning with what nadji was given, the list in number order. A concrete
// list is its description, its delete and its print (printDocument).
class ProgramWideList : public ui::DocumentList {
    Q_OBJECT
public:
    ProgramWideList(Session &s, ProgramWideListDescription description, QWidget *parent = nullptr);

protected:
    // "Brisanje" after the password and upitaj: the procedure (which tells
    // the user what went wrong).
    virtual void removeDocument(const QString &brdok) = 0;
    // The master password, if the list asks it; false (told) when refused.
    bool allowed();
    static QString number(const QVariantMap &row);

    QList<QVariantMap> readRows(const QString &tag) override;
    void newDocument() override;
    void changeDocument(const QVariantMap &row) override;
    void deleteDocument(const QVariantMap &row) override;
    std::optional<qint64> findDocument() override;

    Session &s_;

private:
    void open(const ui::DocumentContext &c);

    ProgramWideListDescription cd_;
};

}  // namespace lagerko
