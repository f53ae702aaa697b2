/*
 * Gives both test programs a small but working document, so that the shared entry and list windows
 * run against database tables. List makes an Entry for a document context, Entry builds the
 * Session it works on, and the Session does the reading and writing. Lines live in the Session's
 * buffer, which Entry edits by reference, and reach mskalkstav when the document is saved. The
 * header date travels through the Session's datum: opened() copies it into the box and
 * takeHeader() copies it back. Public fields such as failSave, closed, removed and printed let a
 * test steer a run and see which hooks were called.
 */
#pragma once

// A small document written only for the tests of the document shells: a
// list, and an entry of article lines with a quantity and a price, over the
// transfer tables mszagkalk and mskalkstav (the posting kind "MS" only marks).

#include "../formtesting.h"
#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/numberbox.h"
#include "lagerko/forms/shared/programdocumententry.h"
#include "lagerko/forms/shared/programdocumentlist.h"
#include "lagerko/proc/documents/entrysession.h"
#include "common/trade/numbering.h"

#include <QPointer>
#include <QSqlQuery>

namespace fake {

using namespace Qt::StringLiterals;
using core::Decimal;

// Both places that build a line pass rb as 0 and the save leaves it out, so the number shown in a
// grid row does not come from the table.
struct Line {
    int rb = 0;
    QString sifrob;
    Decimal kolicina, ncena;
};

// Brings the window to the front as the user's click would and waits until it has come.
inline bool activate(QWidget *window)
{
    // activateWindow() merely asks the window system, so the result has to be waited for; false
    // means that the wait ran out.
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Passed to the LineBuffer as its way of turning a line into a row. The keys must match the column
// fields in Entry::description(); rb has no key here, yet the tests find that column numbered from
// 1.
inline QVariantMap lineRow(const Line &l)
{
    return {{u"sifrob"_s, l.sifrob}, {u"kolicina"_s, QVariant::fromValue(l.kolicina)}, {u"ncena"_s, QVariant::fromValue(l.ncena)}};
}

// The test document's session: a new document gets a number and a header
// at once, a stored one is claimed and read; the save writes the header's
// date and total and the lines.
class Session : public lagerko::EntrySession {
public:
    bool failSave = false;
    int closed = 0;
    QDate datum;

    Session(lagerko::Session &s, ui::DocumentKey key) : EntrySession(s), key_(std::move(key)), lines_(lineRow) {}
    data::LineBuffer<Line> &buffer() { return lines_; }
    QString number() const override { return key_.number; }
    LineKind lineKind() const override { return LineKind::Buffered; }
    data::EntryLines &lines() override { return lines_; }
    // Summed afresh from the buffer on each call, so no running total has to follow the edits: 10
    // at 94.5 and 2 at 10 give 965. The key must be the one named under .totals in
    // Entry::description().
    QHash<QString, Decimal> totals() const override
    {
        Decimal sum;
        for (const Line &l : lines_.lines())
            sum += l.kolicina * l.ncena;
        return {{u"snvre"_s, sum}};
    }

protected:
    data::Outcome openDocument() override
    {
        // A number in the key means a stored document. It is claimed before anything is read, so a
        // document held elsewhere is refused with nothing loaded.
        if (!key_.number.isEmpty()) {
            if (data::Outcome o = claim(key_.table, key_.warehouse, key_.number); !o.isDone())
                return o;
            QList<Line> lines;
            // Without the ORDER BY the database may return the lines in any order, and the rows of
            // the grid would change places between openings.
            QSqlQuery q = s_.db().exec(u"SELECT sifrob, kolicina, ncena FROM mskalkstav WHERE magacin = ? AND brdok = ? ORDER BY id"_s,
                                       {key_.warehouse, key_.number});
            while (q.next())
                lines.append({0, q.value(0).toString(), Decimal::fromVariant(q.value(1)), Decimal::fromVariant(q.value(2))});
            lines_.load(lines);
            datum = s_.db().scalar(u"SELECT datum FROM mszagkalk WHERE magacin = ? AND brdok = ?"_s, {key_.warehouse, key_.number}).toDate();
            return data::Outcome::done();
        }
        lagerko::UnitOfWork uow = lagerko::pripremi(s_);
        // A unit of work that did not start skips the draw and leaves number empty, so the test
        // below catches both failures.
        const std::optional<QString> number = uow ? lagerko::nextNumber(uow, lagerko::Counter::medjusklad, key_.warehouse) : std::nullopt;
        if (!number)
            return data::Outcome::givenUp();
        // The header row is written in the same unit of work as the draw of the number, and
        // saveDocument() later depends on it: its UPDATE needs a row to change.
        s_.db().exec(u"INSERT INTO mszagkalk (brdok, magacin) VALUES (?, ?)"_s, {*number, key_.warehouse});
        if (!data::upisi(uow))
            return data::Outcome::givenUp();
        // Set after the commit, so a failed opening leaves the key without a number. The claim
        // below needs it filled in.
        key_.number = *number;
        lines_.load({});
        return claim(key_.table, key_.warehouse, key_.number);
    }
    data::Outcome saveDocument() override
    {
        // Refused before a unit of work begins, so the tables stay as they were and the buffer
        // keeps its lines for the next attempt.
        if (failSave)
            return data::Outcome::refused(u"Dokument nije upisan"_s);
        lagerko::UnitOfWork uow = lagerko::pripremi(s_);
        if (!uow)
            return data::Outcome::givenUp();
        s_.db().exec(u"UPDATE mszagkalk SET datum = ?, pvred = ? WHERE magacin = ? AND brdok = ?"_s,
                     {datum, totals().value(u"snvre"_s).toVariant(2), key_.warehouse, key_.number});
        // The stored lines are replaced as a whole. Matching them one by one would need extra care
        // for lines deleted in the buffer, which would otherwise stay in the table.
        s_.db().exec(u"DELETE FROM mskalkstav WHERE magacin = ? AND brdok = ?"_s, {key_.warehouse, key_.number});
        for (const Line &l : lines_.lines())
            s_.db().exec(u"INSERT INTO mskalkstav (brdok, magacin, sifrob, kolicina, ncena) VALUES (?, ?, ?, ?, ?)"_s,
                         {key_.number, key_.warehouse, l.sifrob, l.kolicina.toVariant(3), l.ncena.toVariant(5)});
        return data::Outcome::of(data::upisi(uow));
    }
    void closeDocument(bool saved) override
    {
        // Counted before the base does its part, so a test can check that the session was closed
        // exactly once, whether the document was saved or left.
        ++closed;
        EntrySession::closeDocument(saved);
    }

private:
    ui::DocumentKey key_;
    data::LineBuffer<Line> lines_;
};

class Entry : public lagerko::ProgramDocumentEntry {
public:
    // A new document gets a key with an empty number, which is what sends openDocument() into
    // drawing one. The base takes the session first; after that session_ can be fetched back from
    // it and lines_ bound to its buffer. session_ must stay declared before lines_, because
    // members are initialised in the order of declaration.
    Entry(lagerko::Session &s, const ui::DocumentContext &c, QWidget *parent = nullptr)
        : ProgramDocumentEntry(s, description(), u"mszagkalk"_s, u"pkalkstav"_s, c,
                               std::make_unique<fake::Session>(s, c.mode == ui::DocumentContext::Mode::New
                                                                      ? ui::DocumentKey{c.key.table, c.key.warehouse, {}}
                                                                      : c.key),
                               parent),
          session_(sessionAs<fake::Session>()), lines_(session_.buffer())
    {
        ui::BoxPanel &h = headerBoxes();
        datum_ = h.date(u"datum"_s, u"Datum:"_s);
        h.code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
        datrac_ = h.date(u"datrac"_s, u"Od datuma:"_s);
        ui::whenLeft(datrac_, [this] {
            showLines();
            return true;
        });
        ui::BoxPanel &l = lineBoxes();
        // The tests look the boxes up by these names, and they are also the field names of the
        // columns.
        sifrob_ = l.code(u"sifrob"_s, u"Sifra:"_s, u"roba"_s);
        kolicina_ = l.number(u"kolicina"_s, u"Kolicina:"_s);
        ncena_ = l.number(u"ncena"_s, u"Nabavna cena:"_s);
        ui::whenLeft(ncena_, [this] {
            // A blank article code writes nothing, so passing through empty boxes adds no line.
            // Otherwise commit() decides where the line goes, and its result is handed to
            // lineWritten().
            if (!sifrob_->text().trimmed().isEmpty())
                lineWritten(lines_.commit({0, sifrob_->text().trimmed(), kolicina_->value(), ncena_->value()}));
            return true;
        });
    }

    // Static because the constructor calls it for the base's argument, before the Entry itself
    // exists.
    static ui::DocumentEntryDescription description()
    {
        return {
            .name = u"probniunos"_s,
            .title = u"Probni dokument"_s,
            .numberCaption = u"Probni dokument:"_s,
            .columns = {{u"rb"_s, u"RB"_s}, {u"sifrob"_s, u"Sifra robe"_s}, {u"kolicina"_s, u"Kolicina"_s},
                        {u"ncena"_s, u"NabCena"_s}},
            .totals = {{u"snvre"_s, u"Nabavna vrednost"_s}},
            .buttons = {.save = u"Upisi dokument"_s},
        };
    }
    const QList<Line> &stored() const { return lines_.lines(); }
    fake::Session &document() const { return session_; }

protected:
    void opened() override { datum_->setDate(session_.datum); }
    void takeHeader() override { session_.datum = datum_->date(); }
    void lineStarted() override
    {
        // A negative index means a new line, and the boxes are emptied; otherwise they are filled
        // from the buffer. The focus ends in the code box, where the typing of a line begins.
        const int at = lines().current();
        sifrob_->setText(at >= 0 ? lines_.lines()[at].sifrob : QString());
        kolicina_->setValue(at >= 0 ? lines_.lines()[at].kolicina : Decimal());
        ncena_->setValue(at >= 0 ? lines_.lines()[at].ncena : Decimal());
        sifrob_->setFocus();
    }

private:
    fake::Session &session_;
    data::LineBuffer<Line> &lines_;
    ui::DateBox *datum_, *datrac_;
    ui::CodeBox *sifrob_;
    ui::NumberBox *kolicina_, *ncena_;
};

// A list of the transfers of a warehouse; rows of a value above 1,000 are shown blue.
class List : public lagerko::ProgramDocumentList {
public:
    QList<ui::DocumentContext> removed, printed;
    QStringList printedPublics;  // m.magacin / m.brdok at the print
    // Becomes null by itself when the entry is deleted, so a test can ask whether one is still
    // there without holding a dangling pointer.
    QPointer<Entry> entry;

    List(lagerko::Session &s, QWidget *parent) : ProgramDocumentList(s, description(), parent) {}

    static lagerko::ProgramListDescription description()
    {
        return {
            .list = {.name = u"probnalista"_s,
                     .title = u"Probna lista"_s,
                     .columns = {{u"brdok"_s, u"Brdok"_s, u"brdok"_s}, {u"magacin"_s, u"Magacin"_s},
                                 {u"datum"_s, u"Datum"_s, u"datum"_s}, {u"kupdob"_s, u"Šifra dob."_s},
                                 {u"nazkom"_s, u"Dobavljac"_s}, {u"pvred"_s, u"Prod.vre."_s},
                                 {.field = u"zakljucan"_s, .header = u"Zakljucan"_s, .check = true},
                                 {.field = u"knjizen"_s, .header = u"Knjizen"_s, .check = true}},
                     .rowColour = [](const QVariantMap &row) {
                         // The limit itself is not coloured: 1500.00 is above it, 1000.00 is not.
                         // An invalid QColor stands for no colour.
                         return Decimal::fromVariant(row.value(u"pvred"_s)) > Decimal(1000) ? QColor(208, 232, 232) : QColor();
                     }},
            .source = {.table = u"mszagkalk"_s, .fields = lagerko::usualListFields()},
            .tabela = u"mszagkalk"_s,
            .vrstadok = u"MS"_s,
            .lockedMessage = u"Dokument je zakljucan!"_s,
        };
    }

protected:
    ui::DocumentEntry *makeEntry(const ui::DocumentContext &c) override { return entry = new Entry(s_, c, this); }
    void removeDocument(const ui::DocumentContext &c) override
    {
        removed << c;
        // The header is blanked and its row kept, so the document stays in the list and the list
        // can show what the delete left.
        s_.db().exec(u"UPDATE mszagkalk SET kupdob = '', nazdob = '', pvred = 0 WHERE magacin = ? AND brdok = ?"_s,
                     {c.key.warehouse, c.key.number});
    }
    void print(const ui::DocumentContext &c) override
    {
        printed << c;
        // Taken down during the call, since the session's values may change afterwards. They are
        // padded with blanks, hence the trimming.
        printedPublics << s_.m.magacin.trimmed() + u'/' + s_.m.brdok.trimmed();
    }
};

}  // namespace fake
