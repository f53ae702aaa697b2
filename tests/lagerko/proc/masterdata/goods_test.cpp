/*
 * Checks adding, deleting, recoding, editing and marking articles, along with the rows elsewhere
 * that carry an article's code. Articles are created through novaRoba or dodajRobu, which also
 * give out the fiscal number and make the stock rows; the tests then add references and read the
 * tables back. The list from articleReferences() ties the file together: the helpers use it to
 * plant a code and to find where it is held, and the last test compares it with the schema.
 * Refused operations are checked for their message and for leaving the data as it was.
 */
#include "../documentfixture.h"
#include "lagerko/proc/masterdata/articlecode.h"
#include "lagerko/proc/masterdata/goods.h"

#include <QDate>

#include <atomic>
#include <mutex>
#include <set>

using lagerko::ArticleReference;
using lagerko::Artikal;

namespace {

// Leaves sifra2 and cenovnik unset, so tests that read those columns see what the code under test
// put there. The rabat of 5 is what the edit test later tells apart from another workstation's 7.
Artikal article(const char *sifrob, const char *naziv = "ARTIKAL")
{
    Artikal r;
    r.sifrob = QString::fromLatin1(sifrob);
    r.naziv = QString::fromLatin1(naziv);
    r.jm = QStringLiteral("KOM");
    r.rabat = core::Decimal(5);
    return r;
}

class GoodsTest : public DocumentFixture {
protected:
    // The warehouses must exist before any article is added, because a new article gets one stock
    // row per warehouse. The counts of 2 in the tests come from these two.
    GoodsTest()
    {
        insert("magacin", {{"magacin", txt("01")}});
        insert("magacin", {{"magacin", txt("02")}});
    }
    int count(const QString &sql, const QVariantList &binds = {}) { return intValue(db(), sql, binds); }
    // The cast to an integer gives the counter the same text on each engine, without decimals.
    QString fiskal() { return text(QStringLiteral("SELECT CAST(fiskal AS INTEGER) FROM parame")); }
    // "table.field" of every reference holding `code`.
    QStringList holding(const char *code)
    {
        // The result follows the order of articleReferences(), so two calls can be compared as
        // lists. It tells where a code occurs, not in how many rows.
        QStringList out;
        for (const ArticleReference &r : lagerko::articleReferences())
            if (count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.table, r.field), {txt(code)}) > 0)
                out << r.table + u'.' + r.field;
        return out;
    }
    // One row in every table that carries an article code, for `code`.
    void referenceEverywhere(const char *code)
    {
        for (const ArticleReference &r : lagerko::articleReferences()) {
            // The article itself was already added by novaRoba, and a second roba row would
            // duplicate it. zalihe is not skipped, so it gains a row beyond those of the
            // warehouses.
            if (r.table == u"roba")
                continue;
            if (r.table == u"vozila")  // a vehicle's own code is its key
                db().exec(QStringLiteral("INSERT INTO vozila (vozilo, %1) VALUES (?, ?)").arg(r.field), {txt(code), txt(code)});
            else
                db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(r.table, r.field), {txt(code)});
        }
    }
};

}  // namespace

TEST_P(GoodsTest, NewArticleTakesTheNextFiscalNumberAndAStockRowEverywhere)
{
    // With no parame row the numbering starts at 1. The call must also leave a row behind, since
    // the UPDATE that follows has nothing to change otherwise.
    std::optional<QString> first = lagerko::novaRoba(s, article("A1"));  // no parame row yet
    EXPECT_EQ(first, QStringLiteral("000001"));
    db().exec(QStringLiteral("UPDATE parame SET fiskal = 41"));
    EXPECT_EQ(lagerko::novaRoba(s, article("B2")), QStringLiteral("000042"));

    // The text joins three columns: fiscal number 000042 from counter 41 plus 1, cenovnik "D",
    // which article() did not set, and the unit "KOM".
    EXPECT_EQ(text(QStringLiteral("SELECT sifra2 || cenovnik || jm FROM roba WHERE sifrob = 'B2'")), QStringLiteral("000042DKOM"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT datum FROM roba WHERE sifrob = 'B2'")).toDate(), QDate::currentDate());
    // Two rows and two distinct warehouses together mean one row in each; the first count alone
    // would also accept two rows in the same warehouse.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zalihe WHERE sifra = 'B2'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT magacin) FROM zalihe WHERE sifra = 'B2'")), 2);

    // A code in use is refused and the counter does not move.
    EXPECT_FALSE(lagerko::novaRoba(s, article("B2")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (std::pair{QStringLiteral("Poruka!"), QStringLiteral("Ne mozete uneti postojecu sifru robe")}));
    EXPECT_EQ(fiskal(), QStringLiteral("42"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM roba")), 2);
}

TEST_P(GoodsTest, WorkstationsAddingAtOnceGetDifferentFiscalNumbers)
{
    constexpr int kWorkstations = 4;
    constexpr int kEach = 10;
    std::mutex mutex;
    std::set<QString> numbers;
    std::atomic<int> next{0};
    atOnce(kWorkstations, [&](data::Database &conn, RecordingPrompts &prompts) {
        for (int n = 0; n < kEach; ++n) {
            // The shared atomic counter gives each thread its own codes, A0 to A39 in all, so no
            // addition is refused for a code in use and only the fiscal number is contended.
            const QByteArray code = "A" + QByteArray::number(next++);
            lagerko::UnitOfWork uow = data::pripremi(conn, prompts);
            const QString sifra2 = lagerko::dodajRobu(uow, article(code.constData()));
            // A number counts only after upisi succeeds, since one drawn in a unit of work that
            // was not saved belongs to no article. The lock is needed because the threads share
            // the set.
            if (!sifra2.isEmpty() && data::upisi(uow)) {
                const std::lock_guard lock(mutex);
                numbers.insert(sifra2);
            }
        }
    });
    // The set drops duplicates, so a size of 4 * 10 = 40 means that all additions were saved and
    // no number was given twice. With 000040 as the highest, the numbers also have no gaps.
    // Six-digit padding makes text order agree with numeric order here.
    ASSERT_EQ(numbers.size(), size_t(kWorkstations * kEach));
    EXPECT_EQ(*numbers.rbegin(), QStringLiteral("000040"));
    EXPECT_EQ(fiskal(), QStringLiteral("40"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zalihe")), 2 * kWorkstations * kEach);
}

TEST_P(GoodsTest, ArticleInUseIsNotDeleted)
{
    for (const char *code : {"A1", "B2", "C3"})
        ASSERT_TRUE(lagerko::novaRoba(s, article(code)));
    insert("fakstav", {{"sifrob", txt("A1")}, {"kolicina", 1}});
    // Stock in just one of the two warehouses must be enough to block the deletion.
    db().exec(QStringLiteral("UPDATE zalihe SET ukol = 3 WHERE sifra = 'B2' AND magacin = '02'"));
    insert("kljucne", {{"sifrob", txt("A1")}, {"rec", txt("FILTER")}});

    EXPECT_FALSE(lagerko::obrisiRobu(s, QStringLiteral("A1")));
    EXPECT_FALSE(lagerko::obrisiRobu(s, QStringLiteral("B2")));
    ASSERT_EQ(ui.messages.size(), 2u);
    // The message names only the invoices although a kljucne row also holds A1: keywords do not
    // count as use.
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Artikal postoji u: fakture i ne moze se obrisati!"));
    EXPECT_EQ(ui.messages[1].second, QStringLiteral("Artikal ima zalihu na stanju i ne moze se obrisati!"));
    EXPECT_EQ(holding("A1"), (QStringList{QStringLiteral("roba.sifrob"), QStringLiteral("zalihe.sifra"),
                                          QStringLiteral("kljucne.sifrob"), QStringLiteral("fakstav.sifrob")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zalihe WHERE sifra = 'B2'")), 2);

    // Stock that came and went leaves nothing on hand.
    db().exec(QStringLiteral("UPDATE zalihe SET ukol = 4, ikol = 4 WHERE sifra = 'C3'"));
    insert("kljucne", {{"sifrob", txt("C3")}, {"rec", txt("ULJE")}});
    // Neither the keyword nor the sklop row filed under C3 keeps it from being deleted, and the
    // check of holding() below expects no listed reference to be left behind.
    insert("sklop", {{"sklop", txt("C3")}, {"element", txt("B2")}});
    EXPECT_TRUE(lagerko::obrisiRobu(s, QStringLiteral("C3")));
    EXPECT_EQ(holding("C3"), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM roba")), 2);
}

TEST_P(GoodsTest, ReplacementMovesEveryReference)
{
    ASSERT_TRUE(lagerko::novaRoba(s, article("STARA")));
    // The second article is the control: its references must survive the replacement of the first.
    ASSERT_TRUE(lagerko::novaRoba(s, article("DRUGA")));
    referenceEverywhere("STARA");
    referenceEverywhere("DRUGA");
    insert("parstav", {{"sifrob", txt("STARA")}, {"sifrar", txt("DRUGA")}});  // sifrob of a cash sale is the fiscal number
    // Taken after all rows are planted, so the new code must turn up in exactly the same fields as
    // the old one did.
    const QStringList before = holding("STARA");

    ASSERT_TRUE(lagerko::zamena(s, QStringLiteral("STARA"), QStringLiteral("NOVA")));
    EXPECT_EQ(holding("STARA"), QStringList());
    EXPECT_EQ(holding("NOVA"), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zalihe WHERE sifra = 'NOVA'")), 3);  // both warehouses and the extra row
    // This row must keep its sifrob: the text matches the old code, but in that field it is not an
    // article code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM parstav WHERE sifrob = 'STARA'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM fakstav WHERE sifrob = 'DRUGA'")), 1);
}

TEST_P(GoodsTest, RefusedReplacementChangesNothing)
{
    ASSERT_TRUE(lagerko::novaRoba(s, article("STARA")));
    ASSERT_TRUE(lagerko::novaRoba(s, article("DRUGA")));
    referenceEverywhere("STARA");
    // No roba row has this code, yet it must be refused as a new code, or the moved article would
    // merge with stock that is not its own.
    insert("zalihe", {{"magacin", txt("09")}, {"sifra", txt("SIROCE")}});  // stock of a code without article
    const QStringList before = holding("STARA");
    struct {
        const char *stara, *nova, *message;
    } cases[] = {
        {"STARA", "", "Morate uneti i staru i novu sifru robe!"},
        {"", "NOVA", "Morate uneti i staru i novu sifru robe!"},
        {"STARA", "DRUGA", "VEC POSTOJI TAKVA ROBA"},
        {"STARA", "STARA", "VEC POSTOJI TAKVA ROBA"},
        {"STARA", "SIROCE", "VEC POSTOJI TAKVA ROBA"},
        {"NEMA", "NOVA", "Zao mi je ali takva roba ne postoji"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stara) + " -> " + c.nova);
        // Each case must show exactly one message of its own, so those of the case before are
        // removed.
        ui.messages.clear();
        EXPECT_FALSE(lagerko::zamena(s, QString::fromLatin1(c.stara), QString::fromLatin1(c.nova)));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].second, QString::fromLatin1(c.message));
        EXPECT_EQ(holding("STARA"), before);
    }
}

// A changed code in "Ispravka" goes through the replacement.
TEST_P(GoodsTest, EditWithANewCodeCarriesItEverywhere)
{
    ASSERT_TRUE(lagerko::novaRoba(s, article("A1")));
    insert("kalkstav", {{"sifrob", txt("A1")}});
    const qint64 id = db().scalar(QStringLiteral("SELECT id FROM roba WHERE sifrob = 'A1'")).toLongLong();
    // The edited article carries no sifra2, and the check below still expects 000001: an edit
    // keeps the fiscal number given when the article was added.
    Artikal r = article("A1-NOVI", "NOVI NAZIV");
    r.cenovnik = QStringLiteral("N");
    ASSERT_TRUE(lagerko::ispravkaRobe(s, id, r));
    EXPECT_EQ(holding("A1"), QStringList());
    EXPECT_EQ(text(QStringLiteral("SELECT sifrob || ' ' || naziv || ' ' || cenovnik || ' ' || sifra2 FROM roba WHERE id = ?"), {id}),
              QStringLiteral("A1-NOVI NOVI NAZIV N 000001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kalkstav WHERE sifrob = 'A1-NOVI'")), 1);
}

// An edit is written only over what "Ispravka" loaded: another
// workstation's save meanwhile is told, not overwritten.
TEST_P(GoodsTest, EditDoesNotOverwriteAnotherWorkstationsSave)
{
    ASSERT_TRUE(lagerko::novaRoba(s, article("A1", "ULJE")));
    insert("kalkstav", {{"sifrob", txt("A1")}});
    const qint64 id = db().scalar(QStringLiteral("SELECT id FROM roba WHERE sifrob = 'A1'")).toLongLong();
    // Stands for what the edit form read before the other workstation saved, with rabat still 5.
    const Artikal loaded = article("A1", "ULJE");
    other()->exec(QStringLiteral("UPDATE roba SET rabat = 7 WHERE id = ?"), {id});

    Artikal mine = article("A2", "MOJE ULJE");
    // The new code A2 must not get through either: roba, zalihe and kalkstav still hold A1, so a
    // refused edit leaves no half-done replacement.
    EXPECT_EQ(lagerko::ispravkaRobe(s, id, mine, loaded), lagerko::IspravkaRobe::Izmenjena);
    EXPECT_EQ(text(QStringLiteral("SELECT sifrob || ' ' || naziv || ' ' || CAST(rabat AS INTEGER) FROM roba")), QStringLiteral("A1 ULJE 7"));
    EXPECT_EQ(holding("A1"), (QStringList{QStringLiteral("roba.sifrob"), QStringLiteral("zalihe.sifra"), QStringLiteral("kalkstav.sifrob")}));

    // Repeats the edit with the state as it now is, rabat 7. The loaded values match the row this
    // time, so the edit is written and rabat goes back to the 5 in mine.
    Artikal seen = loaded;
    seen.rabat = core::Decimal(7);
    EXPECT_EQ(lagerko::ispravkaRobe(s, id, mine, seen), lagerko::IspravkaRobe::Upisana);
    EXPECT_EQ(text(QStringLiteral("SELECT sifrob || ' ' || naziv || ' ' || CAST(rabat AS INTEGER) FROM roba")), QStringLiteral("A2 MOJE ULJE 5"));
    EXPECT_EQ(holding("A1"), QStringList());
    // Both outcomes are reported through the return value alone, so telling the user is up to the
    // caller.
    EXPECT_TRUE(ui.messages.empty());
}

// The user's mark toggles between "D" and blank.
TEST_P(GoodsTest, MarkToggles)
{
    ASSERT_TRUE(lagerko::novaRoba(s, article("A1")));
    const qint64 id = db().scalar(QStringLiteral("SELECT id FROM roba WHERE sifrob = 'A1'")).toLongLong();
    QStringList marks;
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(lagerko::prebaciOznaku(s, id));
        marks << text(QStringLiteral("SELECT kljucne FROM roba WHERE id = ?"), {id});
    }
    // The second press must clear the mark. QString() compares equal to any empty text, so this
    // does not distinguish NULL from an empty string.
    EXPECT_EQ(marks, (QStringList{QStringLiteral("D"), QString()}));
}

// Every table of the container with an article field takes part in the
// replacement; parstav's sifrob holds the fiscal number.
TEST_P(GoodsTest, ReferencesCoverEveryArticleField)
{
    QStringList listed;
    for (const ArticleReference &r : lagerko::articleReferences())
        listed << r.table + u'.' + r.field;
    QStringList missing;
    // Walks the schema of the open container, so a newly added table is checked without touching
    // this test. Only fields named sifrob or sifrar are noticed; a reference under another name,
    // such as zalihe.sifra, has to be put in the list by hand.
    for (const data::Table &t : db().schema().tables())
        for (const data::Field &f : t.fields)
            if ((f.name == u"sifrob" || f.name == u"sifrar") && !listed.contains(t.name + u'.' + f.name)
                && t.name + u'.' + f.name != u"parstav.sifrob")
                missing << t.name + u'.' + f.name;
    EXPECT_EQ(missing, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
