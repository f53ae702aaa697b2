/*
 * Runs the vehicle register's functions against real tables, once for each driver in
 * testsupport::kDrivers. Rows come in through saveVehicle or, where a test needs a state that a
 * plain save would not produce, through raw SQL. The stored rows are then read back, so a returned
 * outcome is checked against what reached the table. The tests share the fixture's session `s`,
 * and refusals that speak to the user collect in `ui.messages`, so the expected counts there
 * depend on the order of calls within a test. Where two workstations compete, both must read
 * before either one writes.
 */
#include "workshopfixture.h"
#include "workstations.h"
#include "zuzaro/proc/core/vehicles.h"

#include <QDateTime>
#include <QSet>


using zuzaro::SavedVehicle;
using zuzaro::VehicleNotes;
using zuzaro::VehicleOrder;
using zuzaro::Vozilo;

namespace {

// Expected codes such as 000001 rely on each test starting with an empty vozila table, which the
// fixture's fresh service container gives.
class VehiclesTest : public WorkshopFixture {
protected:
    // Passing no id makes saveVehicle add a vehicle instead of editing one. The outcome is not
    // asserted here, because several tests expect the add to be refused.
    SavedVehicle add(const char *registra, const char *imevlas = "", const char *sasija = "")
    {
        Vozilo v;
        v.registra = QString::fromLatin1(registra);
        v.imevlas = QString::fromLatin1(imevlas);
        v.sasija = QString::fromLatin1(sasija);
        return zuzaro::saveVehicle(s, v);
    }
    QString text(const QString &sql, const QVariantList &binds = {}) { return service().scalar(sql, binds).toString(); }
    qint64 idOf(const char *sifra)
    {
        return service().scalar(QStringLiteral("SELECT id FROM vozila WHERE sifra = ?"), {QString::fromLatin1(sifra)}).toLongLong();
    }
};

TEST_P(VehiclesTest, CodesAreProposedAndDrawnInSixDigits)
{
    // Proposing a code reserves nothing: the add that follows still gets 000001.
    EXPECT_EQ(zuzaro::proposedVehicleCode(service()), u"000001");
    EXPECT_EQ(add("NS-1").sifra, u"000001");
    // A raw insert jumps ahead of the sequence. The next code is the highest plus one, 000043, and
    // the gap from 000002 to 000041 stays unused.
    service().exec(QStringLiteral("INSERT INTO vozila (sifra) VALUES ('000042')"));
    EXPECT_EQ(zuzaro::proposedVehicleCode(service()), u"000043");
    const SavedVehicle v = add("NS-2");
    EXPECT_EQ(v.outcome, SavedVehicle::Outcome::Written);
    EXPECT_EQ(v.sifra, u"000043");
    EXPECT_EQ(text(QStringLiteral("SELECT napomena FROM vozila WHERE id = ?"), {v.id}), u"");

    // 999999 is the last six-digit code. The proposal turns empty and the save reports NoFreeCode,
    // although lower codes are still free.
    service().exec(QStringLiteral("INSERT INTO vozila (sifra) VALUES ('999999')"));
    EXPECT_EQ(zuzaro::proposedVehicleCode(service()), u"");
    EXPECT_EQ(add("NS-3").outcome, SavedVehicle::Outcome::NoFreeCode);
}

// Workstations adding vehicles at the same moment, each a process of its own.
TEST_P(VehiclesTest, ProcessesAddingAtOnceNeverShareACode)
{
    constexpr int kProcesses = 6, kEach = 5;
    // The child processes get the connection parameters, not the open connection, so that each can
    // reach this same container by itself.
    const QStringList codes = workstationsAtOnce(serviceDb.params(), QStringLiteral("vehicles"), kProcesses, kEach);
    EXPECT_EQ(codes.size(), kProcesses * kEach);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), kProcesses * kEach) << codes.join(u' ').toStdString();
    // 6 × 5 = 30 distinct codes with 000030 as the highest means that no number was skipped
    // either. MAX works on the text because the codes are zero-padded to one length.
    EXPECT_EQ(text(QStringLiteral("SELECT MAX(sifra) FROM vozila")), u"000030");
}

TEST_P(VehiclesTest, APlateIsOneVehiclesOnAddAndOnEdit)
{
    const SavedVehicle first = add("NS-100-AA");
    const SavedVehicle second = add("BG-200-BB");
    EXPECT_TRUE(zuzaro::plateTaken(service(), QStringLiteral("NS-100-AA")));
    EXPECT_EQ(add("NS-100-AA").outcome, SavedVehicle::Outcome::PlateTaken);
    EXPECT_FALSE(zuzaro::plateTaken(service(), QStringLiteral("NS-100")));  // the whole plate counts

    // an edit keeps its own plate, and may not take another's
    Vozilo v = *zuzaro::findVehicle(service(), second.sifra);
    // Passing the vehicle's own id leaves its row out of the search; without it every edit that
    // keeps its plate would be refused.
    EXPECT_FALSE(zuzaro::plateTaken(service(), v.registra, second.id));
    v.marka = QStringLiteral("IMT");
    EXPECT_EQ(zuzaro::saveVehicle(s, v, second.id).outcome, SavedVehicle::Outcome::Written);
    v.registra = QStringLiteral("NS-100-AA");
    EXPECT_EQ(zuzaro::saveVehicle(s, v, second.id).outcome, SavedVehicle::Outcome::PlateTaken);
    // Only `v` in memory holds the refused plate, so the row is read afresh to show that the save
    // wrote nothing.
    EXPECT_EQ(zuzaro::findVehicle(service(), second.sifra)->registra, u"BG-200-BB");

    // vehicles without a plate are many
    EXPECT_EQ(add("").outcome, SavedVehicle::Outcome::Written);
    EXPECT_EQ(add("").outcome, SavedVehicle::Outcome::Written);
    EXPECT_EQ(first.outcome, SavedVehicle::Outcome::Written);
}

// The optional last argument of saveVehicle is the record as the editor first read it. A make
// changed since then blocks the save; a changed napomena does not. Neither napomena nor datgar is
// taken from the edited vehicle.
TEST_P(VehiclesTest, AnEditWritesOnlyOverWhatItReadAndKeepsMarkAndGuarantee)
{
    const SavedVehicle v = add("NS-1");
    service().exec(QStringLiteral("UPDATE vozila SET napomena = 'D', datgar = ? WHERE id = ?"), {QDate(2024, 5, 1), v.id});
    // `loaded` has to be read before the make is changed below, otherwise there would be no
    // difference for the save to find.
    data::RegisterTable table(service(), QStringLiteral("vozila"), QStringLiteral("sifra"));
    const data::RegisterRecord loaded = *table.row(v.id);

    // another workstation changes the make meanwhile
    service().exec(QStringLiteral("UPDATE vozila SET marka = 'FIAT' WHERE id = ?"), {v.id});
    Vozilo edited = *zuzaro::findVehicle(service(), v.sifra);
    edited.marka = QStringLiteral("IMT");
    // An emptied guarantee date shows that an edit leaves datgar alone: 2024-05-01 is still stored
    // at the end.
    edited.datgar = QDate();
    EXPECT_EQ(zuzaro::saveVehicle(s, edited, v.id, &loaded).outcome, SavedVehicle::Outcome::Changed);
    EXPECT_EQ(text(QStringLiteral("SELECT marka FROM vozila WHERE id = ?"), {v.id}), u"FIAT");

    // This second snapshot already contains FIAT, so the make no longer counts as changed by
    // someone else.
    const data::RegisterRecord again = *table.row(v.id);
    service().exec(QStringLiteral("UPDATE vozila SET napomena = '' WHERE id = ?"), {v.id});  // a right click meanwhile
    // `edited` still carries the mark 'D' it was read with. Writing it back would undo the other
    // user's click, so the stored mark must stay empty.
    EXPECT_EQ(zuzaro::saveVehicle(s, edited, v.id, &again).outcome, SavedVehicle::Outcome::Written);
    const Vozilo stored = *zuzaro::findVehicle(service(), v.sifra);
    EXPECT_EQ(stored.marka, u"IMT");
    EXPECT_EQ(stored.datgar, QDate(2024, 5, 1));
    EXPECT_EQ(stored.napomena, u"");
}

// Keys compare as text: "12" sorts before "120" and "130" but after "100". With 100 and 130
// stored, typing 12 stands on 130, while 14 lies past the last key and finds nothing.
TEST_P(VehiclesTest, NearestKeySearchesStandOnTheKeyOrTheNextOne)
{
    struct Case { QStringList keys; const char *typed; const char *found; };
    const Case cases[] = {
        {{QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("125")}, "12", "120"},
        {{QStringLiteral("100"), QStringLiteral("130")}, "12", "130"},
        {{QStringLiteral("100"), QStringLiteral("130")}, "130", "130"},
        {{QStringLiteral("100"), QStringLiteral("130")}, "14", nullptr},
    };
    for (const VehicleOrder order : {VehicleOrder::Plate, VehicleOrder::Chassis}) {
        const char *field = order == VehicleOrder::Plate ? "registra" : "sasija";
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(field) + " " + c.typed);
            // The cases reuse keys and therefore codes, so each one starts from an empty table.
            service().exec(QStringLiteral("DELETE FROM vozila"));
            // "000" in front of a three-digit key makes a six-digit code, for example 000120, that
            // differs for each row of the case.
            for (const QString &key : c.keys)
                service().exec(QStringLiteral("INSERT INTO vozila (sifra, %1) VALUES (?, ?)").arg(QString::fromLatin1(field)),
                               {QStringLiteral("000") + key, key});
            const std::optional<qint64> id = zuzaro::nearestVehicle(service(), order, QString::fromLatin1(c.typed));
            if (!c.found) {
                EXPECT_FALSE(id);
                continue;
            }
            ASSERT_TRUE(id);
            EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM vozila WHERE id = ?").arg(QString::fromLatin1(field)), {*id}),
                      QString::fromLatin1(c.found));
        }
    }
}

// The name is matched anywhere in the owner's text and hits come in code order. `after` is
// exclusive: from 000001 the search passes MARKO MARKOVIC and lands on 000003.
TEST_P(VehiclesTest, OwnerNameSearchGoesOnByCode)
{
    add("A", "PETAR PETROVIC");
    add("B", "MARKO MARKOVIC");
    add("C", "PETROVIC DOO");
    const auto next = [&](const char *text, std::optional<QString> after) {
        const auto f = zuzaro::findByOwnerName(service(), QString::fromLatin1(text), after);
        return f ? f->sifra : QStringLiteral("-");
    };
    // Spaces around the typed text are dropped before matching.
    EXPECT_EQ(next(" PETROVIC ", std::nullopt), u"000001");
    EXPECT_EQ(next("PETROVIC", QStringLiteral("000001")), u"000003");
    EXPECT_EQ(next("PETROVIC", QStringLiteral("000003")), u"-");
    EXPECT_EQ(next("petrovic", std::nullopt), u"-");  // letter case counts
    // Blank text finds nobody; once trimmed it would otherwise match every owner.
    EXPECT_EQ(next("  ", std::nullopt), u"-");
}

TEST_P(VehiclesTest, AVehicleOnWorkOrdersStays)
{
    const SavedVehicle onOrder = add("NS-1");
    const SavedVehicle free = add("NS-2");
    // Orders and notes refer to a vehicle by its code, not its id, which is why a reused code
    // could pick up leftovers.
    service().exec(QStringLiteral("INSERT INTO nalozi (broj, vozilo) VALUES ('000001', ?)"), {onOrder.sifra});
    service().exec(QStringLiteral("INSERT INTO napomena (vozilo, napomena) VALUES (?, 'ulje')"), {free.sifra});

    EXPECT_FALSE(zuzaro::deleteVehicle(s, onOrder.id));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, zuzaro::vehicleOnOrdersText());
    EXPECT_TRUE(zuzaro::findVehicle(service(), onOrder.sifra));

    // Notes alone do not hold a vehicle back; they go with it.
    EXPECT_TRUE(zuzaro::deleteVehicle(s, free.id));
    EXPECT_FALSE(zuzaro::findVehicle(service(), free.sifra));
    EXPECT_EQ(ui.messages.size(), 1u);

    // a vehicle given the deleted one's code starts without its notes
    const SavedVehicle next = add("NS-3");
    // With 000002 deleted the highest code is 000001 again, so the next add draws 000002 a second
    // time.
    EXPECT_EQ(next.sifra, free.sifra);
    EXPECT_TRUE(VehicleNotes::load(service(), next.sifra).rows().isEmpty());
}

// The new mark follows from the stored one: 'D' becomes empty and anything else, here empty or
// 'X', becomes 'D'. An id without a row gives nullopt.
TEST_P(VehiclesTest, ARightClickTogglesTheStoredMark)
{
    const SavedVehicle v = add("NS-1");
    EXPECT_EQ(zuzaro::toggleNotesMark(s, v.id), std::optional<QString>(QStringLiteral("D")));
    EXPECT_EQ(zuzaro::toggleNotesMark(s, v.id), std::optional<QString>(QString()));
    service().exec(QStringLiteral("UPDATE vozila SET napomena = 'X' WHERE id = ?"), {v.id});
    EXPECT_EQ(zuzaro::toggleNotesMark(s, v.id), std::optional<QString>(QStringLiteral("D")));
    EXPECT_EQ(zuzaro::toggleNotesMark(s, v.id + 100), std::nullopt);
}

TEST_P(VehiclesTest, NotesOfTwoWorkstationsNeitherLoses)
{
    const SavedVehicle v = add("NS-1");
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 5, 7));
    VehicleNotes mine = VehicleNotes::load(service(), v.sifra);
    mine.add(QStringLiteral("ZAMENA ULJA"), now);
    mine.add(QStringLiteral("FILTER"), now);
    ASSERT_EQ(mine.write(s), VehicleNotes::Written::Written);
    // Writing notes also sets the mark on the vehicle's own row.
    EXPECT_EQ(text(QStringLiteral("SELECT napomena FROM vozila WHERE id = ?"), {v.id}), u"D");

    // both open the notes; the other writes first
    const auto other = workstation();
    VehicleNotes theirs = VehicleNotes::load(other->s.service(), v.sifra);
    mine = VehicleNotes::load(service(), v.sifra);
    theirs.change(0, QStringLiteral("ZAMENA ULJA I FILTERA"), now.addSecs(60));
    // This removes FILTER in memory only, until write is called.
    mine.remove(1);
    ASSERT_EQ(theirs.write(other->s), VehicleNotes::Written::Written);
    EXPECT_EQ(mine.write(s), VehicleNotes::Written::Changed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, VehicleNotes::changedText());
    EXPECT_EQ(mine.rows().size(), 1);  // still in the window

    const VehicleNotes stored = VehicleNotes::load(service(), v.sifra);
    ASSERT_EQ(stored.rows().size(), 2);
    EXPECT_EQ(stored.rows()[0].napomena, u"ZAMENA ULJA I FILTERA");
    // Changing a note stamps it anew: 09:05:07 plus 60 seconds.
    EXPECT_EQ(stored.rows()[0].vreme, u"09:06:07");
    EXPECT_EQ(stored.rows()[0].datum, QDate(2026, 3, 2));
    // FILTER is still stored because the refused write left out its removal as well.
    EXPECT_EQ(stored.rows()[1].napomena, u"FILTER");

    // the window that wrote may write again; an empty list clears the mark
    theirs.remove(0);
    // The rows move up after a removal, so index 0 now means the former second note.
    theirs.remove(0);
    ASSERT_EQ(theirs.write(other->s), VehicleNotes::Written::Written);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM napomena")), u"0");
    EXPECT_EQ(text(QStringLiteral("SELECT napomena FROM vozila WHERE id = ?"), {v.id}), u"");
}

INSTANTIATE_TEST_SUITE_P(Engines, VehiclesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace
