/*
 * Builds a demo installation in stages: first the folders, empty database files, command files and
 * firma.ini, then the master data and opening stock in the database. Each seeding function works
 * in one transaction and brings stock in through receive, which saves an ordinary costing, so the
 * warehouse and articles are inserted before it is called. While costings are saved, Unattended
 * lends a session without prompts an object that turns messages into StartError; the exception
 * then skips the commit.
 */
#include "lagerko/proc/demodata.h"

#include "lagerko/proc/login.h"
#include "common/appcore/passwords.h"
#include "lagerko/proc/receipts/costingsave.h"

#include <QDir>
#include <QFile>

namespace lagerko {

namespace {

// Nobody to ask while the demo is made: a refusal ends it.
class NoPrompts : public UserPrompts {
public:
    void message(const QString &, const QString &text) override { throw StartError(text); }
    // Nobody can wait for a lock or type a password here, so both questions are answered with no.
    bool retryLock(const QString &) override { return false; }
    bool askMasterPassword() override { return false; }
};

// The opening stock of one article: a domestic costing of the warehouse from
// the demo's supplier, so the stock stands on a document as any other.
void receive(Session &s, const QString &magacin, const QString &sifrob, const QString &naziv, const QString &jm, const QString &tarifa,
             Decimal stopa, Decimal kolicina, Decimal ncena, Decimal pcena, Decimal mpcena)
{
    Costing c;
    CostingHeader &h = c.header;
    h.kind = CostingKind::Domestic;
    h.magacin = magacin;
    h.datum = h.valuta = h.datrac = QDate::currentDate();
    // This is a partner that seedDemoData inserts. seedWorkshopStock adds no partner of its own,
    // so it counts on that row being there.
    h.kupdob = QStringLiteral("00003");
    h.nazdob = QStringLiteral("TRAKTOR DELOVI DOO");
    h.brdoki = QStringLiteral("POCETNO STANJE");
    // The header carries the same base as its single line: 10 pieces at 100 give 1000. A rate that
    // vatClass counts as Lower puts it into zo8, every other rate into zo18.
    const Decimal base = kolicina * ncena;
    const bool lower = vatClass(stopa) == VatClass::Lower;
    h.leaveClassBox(lower ? ClassBox::zo8 : ClassBox::zo18, base);
    CostingLineEntry e{sifrob, naziv, jm, tarifa, stopa, {}};
    e.prices.kolicina = kolicina;
    e.prices.ncena = ncena;
    e.prices.pcena = pcena;
    e.prices.mpcena = mpcena;
    c.lines << *costingLine(h, e);
    // A costing that reports failure without a message still has to stop the seeding, so false
    // becomes an exception and the caller's commit is not reached.
    if (!enterCosting(s, c))
        throw StartError(QStringLiteral("Pocetno stanje robe %1 nije upisano").arg(sifrob));
}

// Nobody to ask while it lives, unless the session has someone.
class Unattended {
public:
    explicit Unattended(Session &s) : s_(s), prompts_(s.prompts)
    {
        // Prompts that the session already has stay in place, so a user who is present still gets
        // the messages; just a null pointer is replaced.
        if (!s.prompts)
            s.prompts = &none_;
    }
    // Runs also when an exception unwinds the caller. Without it the session would keep the
    // address of none_, which ends with this object.
    ~Unattended() { s_.prompts = prompts_; }

private:
    Session &s_;
    UserPrompts *prompts_;
    NoPrompts none_;
};

}  // namespace

// firma.ini is the mark of a finished installation and is opened last. A run that fails on a
// folder, database or command file therefore leaves no mark and can be repeated over what it
// already made.
bool writeDemoInstallation(const QString &folder)
{
    QDir root(folder);
    if (root.exists(QStringLiteral("firma.ini")))
        return false;
    // mkpath creates the levels in between and succeeds on a folder that is already there, so the
    // nested exchange path needs one entry and a repeated run passes.
    for (const char *sub : {"radna", "baze", "fin", "slike", "kolmar", "komande", "dorsanik/exch/lnk/to_fp"})
        if (!root.mkpath(QString::fromLatin1(sub)))
            throw StartError(QStringLiteral("Folder %1 ne moze da se napravi").arg(root.filePath(QString::fromLatin1(sub))));
    for (const char *file : {"baze/korvan.sqlite", "fin/FIN.sqlite"}) {  // empty: the program makes the tables
        // WriteOnly creates the file or cuts an existing one to zero bytes, which SQLite opens as
        // an empty database. The file closes at the end of each round.
        QFile container(root.filePath(QString::fromLatin1(file)));
        if (!container.open(QIODevice::WriteOnly))
            throw StartError(QStringLiteral("Baza %1 ne moze da se napravi").arg(container.fileName()));
    }
    // the till program's prepared commands the main menu hands over: the
    // daily fiscal report and the deletion of the till's articles
    for (const auto &[file, command] : {std::pair{"komande/cmd3.txt", "3\r\n"}, std::pair{"komande/cmd7.txt", "7\r\n"}}) {
        // Opened without Text mode because the commands bring their own \r\n; on Windows, Text
        // mode would expand the \n again and write \r\r\n.
        QFile f(root.filePath(QString::fromLatin1(file)));
        if (!f.open(QIODevice::WriteOnly) || f.write(command) < 0)
            throw StartError(QStringLiteral("Komandni fajl %1 ne moze da se upise").arg(f.fileName()));
    }
    QFile ini(root.filePath(QStringLiteral("firma.ini")));
    // The lines below end in a bare \n, which Text mode turns into the platform's line end. Their
    // paths start from the working folder: from radna, ..\baze leads to the baze folder made
    // above.
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Text))
        throw StartError(QStringLiteral("Podesavanja %1 ne mogu da se upisu").arg(ini.fileName()));
    // written as on the workstations, with backslashes
    ini.write("glavni=radna\n"
              "opcioni=..\\baze\n"
              "finans=..\\fin\n"
              "slike=..\\slike\\\n"
              "slikeo=..\\slike\\\n"
              "\n[razmena]\n"
              "fiskal=..\\dorsanik\\exch\\lnk\\to_fp\n"
              "kasa=..\\kolmar\n"
              "komande=..\\komande\n");
    return true;
}

// Unlike seedWorkshopStock, this does not look for earlier rows, so the caller has to know that
// the tables exist and are empty. Everything up to the first user is one transaction.
void seedDemoData(Session &s, const QString &adminUser, const QString &adminPassword)
{
    data::Database &db = *s.korvan;
    data::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO parame (naziv, naziv1, adresa, mesto, ptt, tel1, ziro, maticni, pib, kurs, porez, marza, mprometa) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("AGROMEHANIKA DOO"), QStringLiteral("Rezervni delovi i traktori"), QStringLiteral("Zeleznicka 12"),
             QStringLiteral("Sremska Mitrovica"), QStringLiteral("22000"), QStringLiteral("022/611-222"),
             QStringLiteral("160-0000000123456-78"), QStringLiteral("08765432"), QStringLiteral("101234567"),
             QStringLiteral("117.2000"), QStringLiteral("20.00"), QStringLiteral("25.00"), QStringLiteral("Sremska Mitrovica")});
    db.exec(QStringLiteral("INSERT INTO magacin (magacin, naziv, adresa, ptt, mesto) VALUES ('01', 'Centralni magacin', 'Zeleznicka 12', '22000', 'Sremska Mitrovica')"));
    db.exec(QStringLiteral("INSERT INTO brojac (magacin) VALUES ('01')"));
    db.exec(QStringLiteral("INSERT INTO banke (banka, opis, tr, glavni) VALUES ('0001', 'Banka Intesa', '160-0000000123456-78', 1)"));
    // "03" is what internal delivery notes propose for their lines
    const char *tariffs[][3] = {{"20", "Opsta stopa PDV 20%", "20.00"},
                                {"10", "Posebna stopa PDV 10%", "10.00"},
                                {"03", "Opsta stopa PDV 20% (IO)", "20.00"},
                                {"00", "Oslobodjeno PDV", "0.00"}};
    // The rate is bound twice, to osnovni and to zbir, so tariff 10 holds 10.00 in both.
    for (auto &t : tariffs)
        db.exec(QStringLiteral("INSERT INTO tarife (sifra, opis, osnovni, zbir) VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(t[0]), QString::fromLatin1(t[1]), QString::fromLatin1(t[2]), QString::fromLatin1(t[2])});
    const char *partners[][5] = {{"00001", "POLJOPRIVREDNA ZADRUGA SLOGA", "Glavna 5", "Ruma", "22400"},
                                 {"00002", "MEHANIZACIJA PETROVIC SZR", "Novosadska 18", "Indjija", "22320"},
                                 {"00003", "TRAKTOR DELOVI DOO", "Bulevar oslobodjenja 101", "Novi Sad", "21000"}};
    for (auto &p : partners)
        db.exec(QStringLiteral("INSERT INTO kupdob (kupdob, naziv, adresa, mesto, ptt, pdv) VALUES (?, ?, ?, ?, ?, 'D')"),
                {QString::fromLatin1(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]), QString::fromUtf8(p[3]),
                 QString::fromLatin1(p[4])});
    const char *goods[][5] = {{"1001", "Filter ulja", "FO-112", "kom", "20"}, {"1002", "Filter vazduha", "FV-310", "kom", "20"},
                              {"1003", "Remen klinasti A-42", "RA-42", "kom", "20"}, {"2001", "Ulje motorno 15W40 (10 l)", "UM-10", "kom", "20"},
                              {"3001", "Seme kukuruza", "SK-1", "kg", "10"}};
    // Numbers the articles for sifra2, padded to six digits: the first gets 000001 and the fifth
    // 000005. The value left after the loop is what parame.fiskal is set to.
    int n = 0;
    for (auto &g : goods) {
        db.exec(QStringLiteral("INSERT INTO roba (sifrob, naziv, katbroj, jm, tarifa, sifra2) VALUES (?, ?, ?, ?, ?, ?)"),
                {QString::fromLatin1(g[0]), QString::fromUtf8(g[1]), QString::fromLatin1(g[2]), QString::fromLatin1(g[3]),
                 QString::fromLatin1(g[4]), QString::number(++n).rightJustified(6, u'0')});
    }
    // the company's fiscal counter stands on the last number given, so the
    // next article gets the one after
    db.exec(QStringLiteral("UPDATE parame SET fiskal = ?"), {n});
    // Has to stand before the first costing, and lasts until the function returns.
    Unattended unattended(s);
    // Counted afresh because n now sets the prices: the third article costs 300, with 375 and 450
    // as its pcena and mpcena.
    n = 0;
    for (auto &g : goods) {
        ++n;
        // The tariff code is also read as the rate, so "20" becomes 20 percent. That holds for the
        // codes used in goods; an article under "03" would be entered at 3 percent instead of 20.
        const QString tarifa = QString::fromLatin1(g[4]);
        receive(s, QStringLiteral("01"), QString::fromLatin1(g[0]), QString::fromUtf8(g[1]), QString::fromLatin1(g[3]), tarifa,
                Decimal::fromString(tarifa), 10, n * 100, n * 125, n * 150);
    }
    // The name is trimmed and both texts pass through loginText before they are stored or hashed,
    // so a login check has to prepare its input the same way. The password is not trimmed here,
    // and just its hash is stored.
    db.exec(QStringLiteral("INSERT INTO radnici (sifra, ime, prezime, korisnik, lozinka, prio) VALUES ('0001', 'Administrator', '', ?, ?, 10)"),
            {loginText(adminUser.trimmed()), app::hashPassword(loginText(adminPassword))});
    tx.commit();
}

bool seedWorkshopStock(Session &s)
{
    data::Database &db = *s.korvan;
    // The warehouse row is committed together with the parts and their stock, so once this
    // function has written it the rest is there too, and a second call changes nothing.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM magacin WHERE magacin = '02'")).toInt() > 0)
        return false;
    data::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO magacin (magacin, naziv, adresa, ptt, mesto) VALUES ('02', 'Servis', 'Zeleznicka 14', '22000', 'Sremska Mitrovica')"));
    db.exec(QStringLiteral("INSERT INTO brojac (magacin) VALUES ('02')"));
    const char *parts[][4] = {{"4001", "Plocice kocnice prednje", "kom", "PK-220"}, {"4002", "Sijalica H7 12V", "kom", "SH-7"},
                              {"4003", "Antifriz (5 l)", "kom", "AF-5"}};
    // The count of articles is taken as the last number given: after the five demo articles the
    // first new part gets 000006 and the third 000008.
    int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM roba")).toInt();
    // A part whose code is already in roba keeps its row and uses up no number, because ++n stands
    // among the arguments of the insert itself.
    for (auto &p : parts)
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM roba WHERE sifrob = ?"), {QString::fromLatin1(p[0])}).toInt() == 0)
            db.exec(QStringLiteral("INSERT INTO roba (sifrob, naziv, katbroj, jm, tarifa, sifra2) VALUES (?, ?, ?, ?, '20', ?)"),
                    {QString::fromLatin1(p[0]), QString::fromUtf8(p[1]), QString::fromLatin1(p[3]), QString::fromLatin1(p[2]),
                     QString::number(++n).rightJustified(6, u'0')});
    db.exec(QStringLiteral("UPDATE parame SET fiskal = ?"), {n});
    Unattended unattended(s);
    // The first three are articles from seedDemoData, the others the parts inserted above. Unit
    // and tariff are fixed at "kom" and "20" in the call below, so an article with another unit or
    // rate does not fit this list.
    const char *stock[][3] = {{"1001", "Filter ulja", "8"},    {"1002", "Filter vazduha", "6"},
                              {"2001", "Ulje motorno 15W40 (10 l)", "12"}, {"4001", "Plocice kocnice prednje", "10"},
                              {"4002", "Sijalica H7 12V", "30"}, {"4003", "Antifriz (5 l)", "15"}};
    int i = 0;
    for (auto &g : stock) {
        ++i;
        // Prices follow the position in the list: the first row gives 40, 50 and 60, the sixth
        // 240, 300 and 360. The factors are built from text, which keeps them exact decimals
        // instead of doubles.
        const Decimal price = Decimal(i * 40);
        receive(s, QStringLiteral("02"), QString::fromLatin1(g[0]), QString::fromUtf8(g[1]), QStringLiteral("kom"),
                QStringLiteral("20"), Decimal(20), Decimal::fromString(QString::fromLatin1(g[2])), price,
                price * Decimal::fromString(QStringLiteral("1.25")), price * Decimal::fromString(QStringLiteral("1.5")));
    }
    tx.commit();
    return true;
}

}  // namespace lagerko
