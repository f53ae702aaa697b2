/*
 * Checks which publics each code lookup fills, which it leaves alone, and what it returns and
 * shows. The publics under watch are set to "staro", one lookup from kCases runs on the session,
 * and each watched public is then compared with either the listed new value or "staro". A lookup
 * that writes too much therefore fails just like one that writes too little. A separate test
 * covers the text passed through poruka.
 */
#include "korvanfixture.h"
#include "lagerko/proc/lookups.h"

#include <functional>

using lagerko::Session;

namespace {

class LookupsTest : public KorvanFixture {
protected:
    // Seeds one row for each table the lookups read, so a "found" case has exactly one candidate
    // and a "missing" case uses a code that differs from it. The base constructor has already
    // connected the session, so db() can be used here.
    LookupsTest()
    {
        db().exec(QStringLiteral("INSERT INTO kupdob (kupdob, naziv, adresa, mesto, maticni, jmbg, pib, pdv) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("000012"), QStringLiteral("Agro Doo"), QStringLiteral("Kralja Petra 1"),
                   QStringLiteral("Novi Sad"), QStringLiteral("08123456"), QStringLiteral("0101970800012"),
                   QStringLiteral("101234567"), QStringLiteral("D")});
        db().exec(QStringLiteral("INSERT INTO roba (sifrob, naziv, jm) VALUES (?, ?, ?)"),
                  {QStringLiteral("A-100"), QStringLiteral("Zavrtanj M8"), QStringLiteral("kom")});
        db().exec(QStringLiteral("INSERT INTO magacin (magacin, naziv) VALUES (?, ?)"),
                  {QStringLiteral("01"), QStringLiteral("Centralni")});
        db().exec(QStringLiteral("INSERT INTO grupa (grupa, naziv) VALUES (?, ?)"),
                  {QStringLiteral("0003"), QStringLiteral("Okovi")});
        db().exec(QStringLiteral("INSERT INTO proizvod (sifra, naziv) VALUES (?, ?)"),
                  {QStringLiteral("000007"), QStringLiteral("Metalac")});
        for (const char *name : kWatched)
            set(name, QStringLiteral("staro"));
    }

    // The order matters: set() pairs these names by position with its own list of pointers.
    static constexpr const char *kWatched[] = {"sifkupdob", "nazkupdob", "adrkupdob", "meskupdob", "matkupdob",
                                               "jmbgkupdob", "pibkupdob", "kuppdv", "sifrob", "nazrob",
                                               "jm", "nazgru", "nazpro"};

    // Writes one watched public by name. A name that is not in kWatched changes nothing and raises
    // no error.
    void set(const char *name, const QString &v)
    {
        lagerko::Publics &m = s.m;
        // Entry i must be the member named by kWatched[i]. The loop takes its bound from kWatched,
        // so a name added there needs its pointer here at the same position.
        QString *field[] = {&m.sifkupdob, &m.nazkupdob, &m.adrkupdob, &m.meskupdob, &m.matkupdob,
                            &m.jmbgkupdob, &m.pibkupdob, &m.kuppdv, &m.sifrob, &m.nazrob,
                            &m.jm, &m.nazgru, &m.nazpro};
        for (size_t i = 0; i < std::size(kWatched); ++i)
            if (qstrcmp(kWatched[i], name) == 0)
                *field[i] = v;
    }
};

// One lookup call and all its expected effects. The call is wrapped to return a QVariant so that
// lookups giving a bool and omag, which gives a name, fit the same table.
struct LookupCase {
    const char *what;
    std::function<QVariant(Session &)> call;
    QVariant result;
    // Only names from kWatched are compared, so a name listed here but absent there would go
    // unchecked.
    std::vector<std::pair<const char *, const char *>> changed;  // every other watched public stays "staro"
    const char *warning;                                         // the one message shown, or none
};

// Fills a code with blanks on the right up to the given width, so "A-100" at width 13 gets eight
// blanks. A longer code is not cut, since leftJustified truncates only when asked to.
QString padded(const char *code, int width)
{
    return QString::fromLatin1(code).leftJustified(width, u' ');
}

// The cases pin down how the lookups differ. okom fills jmbgkupdob, okom1 leaves it, and nadjikom
// leaves matkupdob and pibkupdob as well. On a miss orob and omag warn, while fgrupa and fproizvod
// stay silent but overwrite the name with blanks, and the kupdob lookups change nothing.
const LookupCase kCases[] = {
    {"okom found", [](Session &s) { return QVariant(lagerko::okom(s, padded("000012", 6))); }, true,
     {{"sifkupdob", "000012"}, {"nazkupdob", "Agro Doo"}, {"adrkupdob", "Kralja Petra 1"}, {"meskupdob", "Novi Sad"},
      {"matkupdob", "08123456"}, {"jmbgkupdob", "0101970800012"}, {"pibkupdob", "101234567"}, {"kuppdv", "D"}},
     nullptr},
    {"okom missing", [](Session &s) { return QVariant(lagerko::okom(s, padded("000099", 6))); }, false, {}, nullptr},
    {"okom needs the whole code", [](Session &s) { return QVariant(lagerko::okom(s, padded("00001", 6))); }, false, {},
     nullptr},
    {"okom1 found leaves jmbg", [](Session &s) { return QVariant(lagerko::okom1(s, padded("000012", 6))); }, true,
     {{"sifkupdob", "000012"}, {"nazkupdob", "Agro Doo"}, {"adrkupdob", "Kralja Petra 1"}, {"meskupdob", "Novi Sad"},
      {"matkupdob", "08123456"}, {"pibkupdob", "101234567"}, {"kuppdv", "D"}},
     nullptr},
    {"okom1 missing", [](Session &s) { return QVariant(lagerko::okom1(s, padded("000099", 6))); }, false, {}, nullptr},
    {"nadjikom found", [](Session &s) { return QVariant(lagerko::nadjikom(s, padded("000012", 6))); }, true,
     {{"sifkupdob", "000012"}, {"nazkupdob", "Agro Doo"}, {"adrkupdob", "Kralja Petra 1"}, {"meskupdob", "Novi Sad"},
      {"kuppdv", "D"}},
     nullptr},
    {"nadjikom missing", [](Session &s) { return QVariant(lagerko::nadjikom(s, padded("000099", 6))); }, false, {},
     nullptr},
    {"orob found", [](Session &s) { return QVariant(lagerko::orob(s, padded("A-100", 13))); }, true,
     {{"sifrob", "A-100"}, {"nazrob", "Zavrtanj M8"}, {"jm", "kom"}}, nullptr},
    {"orob missing", [](Session &s) { return QVariant(lagerko::orob(s, padded("A-1", 13))); }, false, {},
     "Zao mi je ali takva roba ne postoji"},
    {"omag found", [](Session &s) { return QVariant(lagerko::omag(s, padded("01", 5))); }, QStringLiteral("Centralni"),
     {}, nullptr},
    {"omag missing", [](Session &s) { return QVariant(lagerko::omag(s, padded("02", 5))); }, QStringLiteral(""), {},
     "Zao mi je ali takav magacin ne postoji"},
    {"fgrupa found", [](Session &s) { return QVariant(lagerko::fgrupa(s, padded("0003", 4))); }, true,
     {{"nazgru", "Okovi"}}, nullptr},
    {"fgrupa blank code", [](Session &s) { return QVariant(lagerko::fgrupa(s, padded("", 4))); }, false,
     {{"nazgru", "                              "}}, nullptr},
    {"fproizvod found", [](Session &s) { return QVariant(lagerko::fproizvod(s, padded("000007", 6))); }, true,
     {{"nazpro", "Metalac"}}, nullptr},
    {"fproizvod missing", [](Session &s) { return QVariant(lagerko::fproizvod(s, padded("000008", 6))); }, false,
     {{"nazpro", "                              "}}, nullptr},
};

}  // namespace

TEST_P(LookupsTest, FillExactlyTheirPublics)
{
    for (const LookupCase &c : kCases) {
        SCOPED_TRACE(c.what);
        // The cases share one session, so values and messages left by the case before must go
        // first, or they would count as effects of this one.
        for (const char *name : kWatched)
            set(name, QStringLiteral("staro"));
        ui.messages.clear();

        const QVariant result = c.call(s);
        EXPECT_EQ(result, c.result);
        for (const char *name : kWatched) {
            // Starts from "staro" and is replaced only if the case lists this public, so unlisted
            // publics are checked for being untouched.
            QString expected = QStringLiteral("staro");
            for (const auto &[changed, value] : c.changed)
                if (qstrcmp(changed, name) == 0)
                    expected = QString::fromLatin1(value);
            EXPECT_EQ(s.m.value(QString::fromLatin1(name)).toString(), expected) << name;
        }
        if (c.warning) {
            // Has to stop the test on failure, because the next lines index the first message.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].first, QStringLiteral("Upozorenje"));
            EXPECT_EQ(ui.messages[0].second, QString::fromLatin1(c.warning));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_P(LookupsTest, PorukaShowsTheWholeTextOnce)
{
    // The sentence has 23 characters with its final blank, so the text is 460 long. Comparing it
    // whole shows that it is neither cut, split into several messages nor trimmed at the end.
    const QString text = QStringLiteral("Dokument je zakljucan. ").repeated(20);
    lagerko::poruka(s, text);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::make_pair(QStringLiteral("Poruka!!!!"), text));
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupsTest, testing::ValuesIn(testsupport::kDrivers), engineName);
