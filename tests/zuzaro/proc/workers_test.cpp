/*
 * Checks how workers are stored: which code a new one draws, when a user name or password is
 * refused, and which numbers the random password may take. Rows go in through storeWorker or raw
 * SQL and are read back from radnici, while radbroj remembers the last code given. That memory
 * outlives deleted workers, so tests that reuse the tables must clear both. Each test runs once
 * for each driver in testsupport::kDrivers.
 */
#include "servicefixture.h"

#include "workstations.h"
#include "zuzaro/proc/core/workers.h"

#include <QSet>

#include <deque>

namespace {

using zuzaro::WorkerWritten;
using Outcome = WorkerWritten::Outcome;

class WorkersTest : public ServiceFixture {
protected:
    // Passing nullopt as the id makes storeWorker add a worker. Callers check the outcome
    // themselves, since some adds are meant to be refused.
    WorkerWritten add(const QString &ime, const QString &korisnik = {}, const QString &password = {})
    {
        // Without a password the key lozinka is absent from the map, which is how storeWorker sees
        // a box left empty.
        QVariantMap v{{QStringLiteral("ime"), ime}, {QStringLiteral("korisnik"), korisnik}};
        if (!password.isEmpty())
            v.insert(QStringLiteral("lozinka"), app::hashPassword(password));
        return zuzaro::storeWorker(db(), ui, std::nullopt, v);
    }
    // Deletes the row directly and leaves radbroj as it was, so the code still counts as given.
    void remove(const QString &sifra) { db().exec(QStringLiteral("DELETE FROM radnici WHERE sifra = ?"), {sifra}); }
};

}  // namespace

// What "Unos" proposes and what a save then draws, from the rows stored
// before and the codes deleted since.
TEST_P(WorkersTest, CodeProposals)
{
    struct Case {
        const char *name;
        QStringList storedBefore;  // rows of an older installation, written directly
        int added;                 // then added through the register
        QStringList deleted;
        // An empty string stands for no code left; the save after it must then report NoFreeCode.
        const char *proposed;
    };
    // In "highest deleted" three adds draw 0001 to 0003, and deleting 0003 still leads to 0004. In
    // "older highest deleted after a draw" the add after 0042 draws 0043, and with both rows gone
    // the next is 0044, known only from radbroj.
    const Case cases[] = {
        {"empty table", {}, 0, {}, "0001"},
        {"after 0042", {QStringLiteral("0042")}, 0, {}, "0043"},
        {"after codes that sort oddly", {QStringLiteral("0007"), QStringLiteral("0042"), QStringLiteral("0010")}, 0, {}, "0043"},
        {"highest deleted", {}, 3, {QStringLiteral("0003")}, "0004"},
        {"every worker deleted", {}, 2, {QStringLiteral("0001"), QStringLiteral("0002")}, "0003"},
        {"older highest deleted after a draw", {QStringLiteral("0042")}, 1, {QStringLiteral("0043"), QStringLiteral("0042")}, "0044"},
        {"list full", {QStringLiteral("9999")}, 0, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM radnici"));
        // Left in place, the last code given in one case would shift the proposals of the next.
        db().exec(QStringLiteral("DELETE FROM radbroj"));
        for (const QString &code : c.storedBefore)
            db().exec(QStringLiteral("INSERT INTO radnici (sifra, ime) VALUES (?, 'STARI')"), {code});
        for (int i = 0; i < c.added; ++i)
            ASSERT_EQ(add(QStringLiteral("NOVI")).outcome, Outcome::Written);
        for (const QString &code : c.deleted)
            remove(code);
        const QString proposed = zuzaro::proposedWorkerCode(db());
        EXPECT_EQ(proposed.toStdString(), c.proposed);
        // The proposal was only read, not drawn, so this save must arrive at the same code.
        const WorkerWritten w = add(QStringLiteral("SLEDECI"));
        if (proposed.isEmpty()) {
            EXPECT_EQ(w.outcome, Outcome::NoFreeCode);
            continue;
        }
        EXPECT_EQ(w.outcome, Outcome::Written);
        EXPECT_EQ(w.code, proposed);
        EXPECT_EQ(text(QStringLiteral("SELECT ime FROM radnici WHERE sifra = ?"), {proposed}), QStringLiteral("SLEDECI"));
    }
}

// A user name needs a password and belongs to one worker; a worker without
// one needs neither.
TEST_P(WorkersTest, UserNamesAndPasswords)
{
    ASSERT_EQ(add(QStringLiteral("PERA"), QStringLiteral("pera"), QStringLiteral("TAJNA")).outcome, Outcome::Written);
    // The user name was typed as "pera" and is stored in capitals.
    EXPECT_EQ(text(QStringLiteral("SELECT korisnik FROM radnici WHERE sifra = '0001'")), QStringLiteral("PERA"));

    struct Case {
        const char *name;
        QString korisnik;
        QString password;
        Outcome outcome;
        const char *field;
    };
    // The order matters. MIKA is refused first for lack of a password and must still be free for
    // the last case. "Pera " is trimmed and capitalised before the comparison, so it collides with
    // PERA.
    const Case cases[] = {
        {"worker without a user name", QString(), QString(), Outcome::Written, ""},
        {"user name without a password", QStringLiteral("MIKA"), QString(), Outcome::Refused, "lozinka"},
        {"user name taken", QStringLiteral("Pera "), QStringLiteral("DRUGA"), Outcome::Refused, "korisnik"},
        {"user with a password", QStringLiteral("MIKA"), QStringLiteral("MIKINA"), Outcome::Written, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkerWritten w = add(QStringLiteral("X"), c.korisnik, c.password);
        EXPECT_EQ(w.outcome, c.outcome);
        EXPECT_EQ(w.refusal.field.toStdString(), c.field);
    }
    // PERA and the two cases that were written; the two refusals left no row.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM radnici")), QStringLiteral("3"));

    // An edit keeps the stored password when the box is left empty, and its own name.
    const qint64 pera = db().scalar(QStringLiteral("SELECT id FROM radnici WHERE sifra = '0001'")).toLongLong();
    // The stored hash is read before the edit, whose map has no lozinka, and must come out of it
    // unchanged.
    const QString hash = text(QStringLiteral("SELECT lozinka FROM radnici WHERE id = ?"), {pera});
    const WorkerWritten edit = zuzaro::storeWorker(
        db(), ui, pera, {{QStringLiteral("ime"), QStringLiteral("PETAR")}, {QStringLiteral("korisnik"), QStringLiteral("PERA")}});
    EXPECT_EQ(edit.outcome, Outcome::Written);
    EXPECT_EQ(text(QStringLiteral("SELECT ime || '/' || lozinka FROM radnici WHERE id = ?"), {pera}),
              QStringLiteral("PETAR/") + hash);
    // Taking another worker's user name is refused on an edit too.
    const WorkerWritten taken = zuzaro::storeWorker(
        db(), ui, pera, {{QStringLiteral("ime"), QStringLiteral("PETAR")}, {QStringLiteral("korisnik"), QStringLiteral("MIKA")}});
    EXPECT_EQ(taken.outcome, Outcome::Refused);
    EXPECT_EQ(text(QStringLiteral("SELECT korisnik FROM radnici WHERE id = ?"), {pera}), QStringLiteral("PERA"));
}

// "RND" passes over numbers below 10000 and the numbers that are some
// worker's password.
TEST_P(WorkersTest, RndPassword)
{
    ASSERT_EQ(add(QStringLiteral("PERA"), QStringLiteral("PERA"), QStringLiteral("12345")).outcome, Outcome::Written);
    ASSERT_EQ(add(QStringLiteral("MIKA"), QStringLiteral("MIKA"), QStringLiteral("54321")).outcome, Outcome::Written);
    // 7 and 9999 are too low, 12345 and 54321 are taken, and 99999 is accepted. Five draws show
    // that the search stops at the first usable number; a sixth would read from an empty deque.
    std::deque<quint32> draws{7, 9999, 12345, 54321, 99999};
    int drawn = 0;
    const QString password = zuzaro::rndPassword(db(), [&] {
        ++drawn;
        const quint32 n = draws.front();
        draws.pop_front();
        return n;
    });
    EXPECT_EQ(password, QStringLiteral("99999"));
    EXPECT_EQ(drawn, 5);

    // Here the function uses its own random source, so only the range and the two taken numbers
    // can be checked.
    for (int i = 0; i < 20; ++i) {
        const int n = zuzaro::rndPassword(db()).toInt();
        EXPECT_GE(n, 10000);
        EXPECT_LE(n, 99999);
        EXPECT_NE(n, 12345);
        EXPECT_NE(n, 54321);
    }
}

// Workstations adding workers at the same moment, each a process of its
// own: every worker gets a code of its own, and the highest is marked given.
TEST_P(WorkersTest, ProcessesAddingAtOnceNeverShareACode)
{
    constexpr int kProcesses = 6, kEach = 5;
    QSet<QString> codes;
    // Each duplicate is reported by its code, which a comparison of the set's size alone would not
    // name.
    for (const QString &code : workstationsAtOnce(tdb.params(), QStringLiteral("workers"), kProcesses, kEach)) {
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), kProcesses * kEach);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(DISTINCT sifra) || '/' || MAX(sifra) FROM radnici")),
              QStringLiteral("30/0030"));
    // Ends at 0030 because 6 × 5 codes were drawn without a gap.
    EXPECT_EQ(text(QStringLiteral("SELECT sifra FROM radbroj")), QStringLiteral("0030"));
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkersTest, testing::ValuesIn(testsupport::kDrivers), engineName);
