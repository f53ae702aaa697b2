#include "workshopfixture.h"
#include "workstations.h"
#include "zuzaro/proc/core/partners.h"

#include <QSet>

using namespace Qt::StringLiterals;
using zuzaro::Komitent;
using Ishod = zuzaro::SnimljenKomitent::Ishod;

namespace {

class PartnersTest : public WorkshopFixture {
protected:
    QString text(const QString &sql, const QVariantList &binds = {}) { return s.trade().scalar(sql, binds).toString(); }
    int partners() { return s.trade().scalar(u"SELECT COUNT(*) FROM kupdob"_s).toInt(); }
    // The tables of the vehicles and work orders as their registers keep them.
    void serviceTable(const QString &table, const QString &fields)
    {
        s.service().exec(u"CREATE TABLE IF NOT EXISTS %1 (%2)"_s.arg(table, fields));
    }
};

}  // namespace

// The code is only shown by "Unos" and drawn by "Prihvati": the trade
// register's rule, from "00001" on an empty table.
TEST_P(PartnersTest, TheCodeIsDrawnAtTheSaveOnly)
{
    s.user.korisnik = u"PERA"_s;
    EXPECT_EQ(zuzaro::predlozenaSifraKomitenta(s), u"00001"_s);
    EXPECT_EQ(zuzaro::predlozenaSifraKomitenta(s), u"00001"_s);
    EXPECT_EQ(partners(), 0);  // proposing wrote nothing

    Komitent k;
    k.naziv = u"AUTO DELOVI"_s;
    k.sporan = u"D"_s;
    k.stranac = 2;
    const zuzaro::SnimljenKomitent saved = zuzaro::sacuvajKomitenta(s, k);
    ASSERT_EQ(saved.ishod, Ishod::Upisan);
    EXPECT_EQ(saved.kupdob, u"00001"_s);
    EXPECT_EQ(text(u"SELECT naziv || '|' || sporan || '|' || radnik || '|' || maticni || '|' || pdv FROM kupdob"_s),
              u"AUTO DELOVI|D|PERA||D"_s);
    EXPECT_EQ(zuzaro::predlozenaSifraKomitenta(s), u"00002"_s);

    // an edit keeps the hidden registration number and records who saved it
    s.trade().exec(u"UPDATE kupdob SET maticni = '12345678'"_s);
    data::RegisterTable table(s.trade(), u"kupdob"_s, u"kupdob"_s);
    const data::RegisterRecord loaded = *table.row(saved.id);
    s.user.korisnik = u"MIKA"_s;
    k.naziv = u"AUTO DELOVI DOO"_s;
    EXPECT_EQ(zuzaro::sacuvajKomitenta(s, k, saved.id, &loaded).ishod, Ishod::Upisan);
    EXPECT_EQ(text(u"SELECT naziv || '|' || maticni || '|' || radnik FROM kupdob"_s), u"AUTO DELOVI DOO|12345678|MIKA"_s);

    // another workstation's save since the edit read the row is not overwritten
    k.naziv = u"STARI"_s;
    EXPECT_EQ(zuzaro::sacuvajKomitenta(s, k, saved.id, &loaded).ishod, Ishod::Izmenjen);
    EXPECT_EQ(text(u"SELECT naziv FROM kupdob"_s), u"AUTO DELOVI DOO"_s);
}

// Processes adding partners at once never share a code.
TEST_P(PartnersTest, PartnersAddedAtOnceGetCodesOfTheirOwn)
{
    constexpr int kProcesses = 4, kEach = 3;
    const QStringList codes = workstationsAtOnce(tradeDb.params(), u"partners"_s, kProcesses, kEach);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), kProcesses * kEach) << codes.join(u' ').toStdString();
    EXPECT_EQ(text(u"SELECT MAX(kupdob) FROM kupdob"_s), u"00012"_s);
}

// A partner that owns a vehicle or is named by a work order stays, and the
// user is told why; any other partner goes.
TEST_P(PartnersTest, APartnerInUseIsNotDeleted)
{
    serviceTable(u"vozila"_s, u"sifra VARCHAR(6), vlasnik VARCHAR(6)"_s);
    serviceTable(u"nalozi"_s, u"broj VARCHAR(6), kupdob VARCHAR(6)"_s);
    for (const char *code : {"00001", "00002", "00003"})
        s.trade().exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES (?, 'K')"_s, {QString::fromLatin1(code)});
    s.service().exec(u"INSERT INTO vozila (sifra, vlasnik) VALUES ('000007', '00001')"_s);
    s.service().exec(u"INSERT INTO nalozi (broj, kupdob) VALUES ('000042', '00002')"_s);
    const auto id = [&](const char *code) {
        return s.trade().scalar(u"SELECT id FROM kupdob WHERE kupdob = ?"_s, {QString::fromLatin1(code)}).toLongLong();
    };

    EXPECT_FALSE(zuzaro::obrisiKomitenta(s, id("00001")));
    EXPECT_FALSE(zuzaro::obrisiKomitenta(s, id("00002")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].second, u"Komitent je vlasnik vozila 000007 i ne moze se obrisati!"_s);
    EXPECT_EQ(ui.messages[1].second, u"Komitent je na radnom nalogu 000042 i ne moze se obrisati!"_s);
    EXPECT_TRUE(zuzaro::obrisiKomitenta(s, id("00003")));
    EXPECT_EQ(partners(), 2);
    EXPECT_EQ(id("00003"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnersTest, testing::ValuesIn(testsupport::kDrivers), engineName);
