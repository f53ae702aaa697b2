/*
 * Checks how vehicles and assembly parts lists are saved, repeated for the drivers in kDrivers.
 * Vehicles get their code from the save itself, and a row id decides between a new vehicle and a
 * change of an existing one. A parts list is replaced as a whole, with names taken from the
 * article register roba, so the tests fill roba first and then compare the stored rows.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/masterdata/assemblies.h"
#include "lagerko/proc/masterdata/vehicles.h"

#include <QSqlQuery>

namespace {

class VehiclesAssembliesTest : public KorvanFixture {
protected:
    void article(const char *sifrob, const char *naziv)
    {
        db().exec(QStringLiteral("INSERT INTO roba (sifrob, naziv) VALUES (?, ?)"), {QString::fromLatin1(sifrob), QString::fromLatin1(naziv)});
    }
    // Gives one "element naziv kolicina" string per stored part, in order of insertion, with the
    // quantity fixed at three decimals so that both lists compare as text.
    QStringList assembly(const char *sklop)
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT element, naziv, kolicina FROM sklop WHERE sklop = ? ORDER BY id"),
                                {QString::fromLatin1(sklop)});
        while (q.next())
            out << q.value(0).toString() + u' ' + q.value(1).toString() + u' '
                       + core::Decimal::fromVariant(q.value(2)).toString(3);
        return out;
    }
};

}  // namespace

TEST_P(VehiclesAssembliesTest, VehicleCodeIsDrawnWhenSaved)
{
    lagerko::Vozilo v;
    v.sifrob = QStringLiteral("TRAKTOR");
    v.sasija = QStringLiteral("SAS1");
    v.datnab = QDate(2024, 5, 6);
    EXPECT_EQ(lagerko::sacuvajVozilo(s, v), QStringLiteral("000001"));
    // The same data saved again without an id is another vehicle with the next code.
    EXPECT_EQ(lagerko::sacuvajVozilo(s, v), QStringLiteral("000002"));

    const qint64 first = db().scalar(QStringLiteral("SELECT id FROM vozila WHERE vozilo = '000001'")).toLongLong();
    v.sifrob = QStringLiteral("DRUGI");
    v.snaga = core::Decimal::fromString(u"55.5");
    // With an id the row is changed in place and keeps its code; no new one is drawn.
    EXPECT_EQ(lagerko::sacuvajVozilo(s, v, first), QStringLiteral("000001"));
    EXPECT_EQ(text(QStringLiteral("SELECT sifrob FROM vozila WHERE id = ?"), {first}), QStringLiteral("DRUGI"));
    // An id that matches no row is refused and does not fall back to an insert: the count below
    // stays at 2.
    EXPECT_FALSE(lagerko::sacuvajVozilo(s, v, first + 100));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM vozila")), QStringLiteral("2"));
}

TEST_P(VehiclesAssembliesTest, AssemblyListIsWrittenWhole)
{
    article("SKLOP", "PUMPA KOMPLET");
    // This name has 38 characters, and the list stores its first 30, which end in "I Z".
    article("D1", "KUCISTE PUMPE SA POKLOPCEM I ZAPTIVKOM");
    article("D2", "VRATILO");
    db().exec(QStringLiteral("INSERT INTO sklop (sklop, element, naziv, kolicina) VALUES ('SKLOP', 'D9', 'STARO', 1)"));

    const QList<lagerko::DeoSklopa> loaded = lagerko::ucitajSklop(db(), QStringLiteral("SKLOP"));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].naziv, QString());  // D9 is no longer an article

    // D9 goes away because the new list replaces the old one. The name passed for D1 gives way to
    // the one in roba, and the entry without a code is dropped, which leaves two rows from three
    // entries.
    ASSERT_TRUE(lagerko::upisiSklop(s, QStringLiteral("SKLOP"),
                                    {{QStringLiteral("D1"), QStringLiteral("STARI NAZIV"), core::Decimal(2)},
                                     {QString(), {}, core::Decimal(1)},
                                     {QStringLiteral("D2"), {}, core::Decimal::fromString(u"0.5")}}));
    EXPECT_EQ(assembly("SKLOP"), (QStringList{QStringLiteral("D1 KUCISTE PUMPE SA POKLOPCEM I Z 2.000"),
                                              QStringLiteral("D2 VRATILO 0.500")}));

    // NEMA has no row in roba, so its list is refused with one message.
    EXPECT_FALSE(lagerko::upisiSklop(s, QStringLiteral("NEMA"), {{QStringLiteral("D1"), {}, core::Decimal(1)}}));
    EXPECT_EQ(ui.messages.size(), 1u);
    // An empty list is valid input and deletes the assembly's rows.
    ASSERT_TRUE(lagerko::upisiSklop(s, QStringLiteral("SKLOP"), {}));
    EXPECT_EQ(assembly("SKLOP"), QStringList());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM sklop")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, VehiclesAssembliesTest, testing::ValuesIn(testsupport::kDrivers), engineName);
