/*
 * Builds a sample installation in two steps: first the folders, an empty database file, two
 * command files and firma.ini, then the sample rows. The first step works on the file system
 * alone, while the second needs a session with both containers open. The rows go in as partners,
 * company and rate, workers, services and vehicles, because a vehicle takes its owner's code from
 * the partners and the note takes the code of a saved vehicle. A step that reports a failure
 * throws StartError, which ends the seeding.
 */
#include "zuzaro/proc/core/demodata.h"

#include "zuzaro/proc/core/company.h"
#include "zuzaro/proc/core/partners.h"
#include "zuzaro/proc/core/vehicles.h"
#include "zuzaro/proc/core/workers.h"

#include "common/appcore/passwords.h"

#include <QDir>
#include <QFile>

namespace zuzaro {
namespace {

// Nobody to ask while the demo is made: a refusal ends it.
class NoPrompts : public app::Prompts {
public:
    // The text of the message travels in the exception, so whoever catches StartError can still
    // show the reason.
    void message(const QString &, const QString &text) override { throw StartError(text); }
    // False gives up on a locked record at once, so the seeding does not wait for an answer.
    bool retryLock(const QString &) override { return false; }
};

// Stores a worker without an existing id. Each outcome but Written becomes a StartError that names
// the worker by ime.
void addWorker(data::Database &db, const QVariantMap &values)
{
    NoPrompts none;
    if (storeWorker(db, none, std::nullopt, values).outcome != WorkerWritten::Outcome::Written)
        throw StartError(QStringLiteral("Radnik %1 nije upisan").arg(values.value(QStringLiteral("ime")).toString()));
}

}  // namespace

// firma.ini marks a finished installation and is written last, so a run that broke off earlier can
// simply be repeated: mkpath accepts folders that exist, and the files are written again.
bool writeDemoInstallation(const QString &folder, const QString &tradeFolder)
{
    QDir root(folder);
    if (root.exists(QStringLiteral("firma.ini")))
        return false;
    for (const char *sub : {"radna", "baze", "efiskal", "dp35", "kolmar"})
        if (!root.mkpath(QString::fromLatin1(sub)))
            throw StartError(QStringLiteral("Folder %1 ne moze da se napravi").arg(root.filePath(QString::fromLatin1(sub))));
    QFile container(root.filePath(QStringLiteral("baze/zuzaro.sqlite")));  // empty: the program makes the tables
    // WriteOnly truncates the file, so the firma.ini test above is what keeps the container of an
    // existing installation from being emptied. Keep that test first.
    if (!container.open(QIODevice::WriteOnly))
        throw StartError(QStringLiteral("Baza %1 ne moze da se napravi").arg(container.fileName()));
    // the till program's prepared commands of the menu's "Izvestaji": the daily
    // fiscal report and the deletion of the till's articles
    for (const auto &[file, command] : {std::pair{"radna/cmd3.txt", "3\r\n"}, std::pair{"radna/cmd7.txt", "7\r\n"}}) {
        QFile f(root.filePath(QString::fromLatin1(file)));
        // write returns the number of bytes or -1, hence the test for a value below zero.
        if (!f.open(QIODevice::WriteOnly) || f.write(command) < 0)
            throw StartError(QStringLiteral("Komandni fajl %1 ne moze da se upise").arg(f.fileName()));
    }
    QFile ini(root.filePath(QStringLiteral("firma.ini")));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Text))
        throw StartError(QStringLiteral("Podesavanja %1 ne mogu da se upisu").arg(ini.fileName()));
    // written as on the workstations, with backslashes, relative to the working folder
    const QString robno = QDir(root.filePath(QStringLiteral("radna"))).relativeFilePath(QDir(tradeFolder).absolutePath());
    // The trade folder is given relative to radna: with /srv/demo as the installation and
    // /srv/trade as the trade folder, %1 becomes ..\..\trade. Where no relative path exists, as
    // between two Windows drives, Qt returns the absolute one.
    ini.write(QStringLiteral("glavni=radna\n"
                             "opcioni=..\\baze\n"
                             "robno=%1\n"
                             "fiskal=..\\efiskal\\\n"
                             "\n[razmena]\n"
                             "fiskalp=..\\dp35\n"
                             "kasa=..\\kolmar\n")
                  .arg(QString(robno).replace(u'/', u'\\'))
                  .toUtf8());
    return true;
}

void seedDemoData(Session &s, const QString &adminUser, const QString &adminPassword)
{
    data::Database &servis = *s.servis;
    data::Database &korvan = *s.korvan;
    NoPrompts none;
    // Puts the caller's prompts back on every way out, also when a StartError passes through. It
    // is declared after none and so destroyed before it, which keeps s.prompts from pointing at a
    // dead object. The user name set below is not put back.
    struct Restore {
        Session &s;
        app::Prompts *prompts;
        ~Restore() { s.prompts = prompts; }
    } restore{s, s.prompts};
    // Prompts already set by the caller stay in use for the routines that take the session. The
    // company, rate and worker writers are given NoPrompts in either case.
    if (!s.prompts)
        s.prompts = &none;
    s.user.korisnik = adminUser;  // the partners' radnik

    // the owners first, in the trade container, which the trade program
    // shares: each under the next code, or the code its name already has
    const char *owners[][5] = {{"MARKOVIC PETAR", "CARA DUSANA 4", "SREMSKA MITROVICA", "22000", "N"},
                               {"JOVANOVIC MILAN", "SVETOG SAVE 21", "RUMA", "22400", "D"},
                               {"AGRO PROMET DOO", "INDUSTRIJSKA 7", "SABAC", "15000", "N"}};
    // codes[i] belongs to owners[i], and the vehicles below rely on that order.
    QStringList codes;
    for (auto &o : owners) {
        Komitent k;
        k.naziv = QString::fromLatin1(o[0]);
        k.adresa = QString::fromLatin1(o[1]);
        k.mesto = QString::fromLatin1(o[2]);
        k.ptt = QString::fromLatin1(o[3]);
        k.sporan = QString::fromLatin1(o[4]);
        QString code = korvan.scalar(QStringLiteral("SELECT kupdob FROM kupdob WHERE naziv = ?"), {k.naziv}).toString();
        if (code.isEmpty()) {
            const SnimljenKomitent saved = sacuvajKomitenta(s, k);
            if (saved.ishod != SnimljenKomitent::Ishod::Upisan)
                throw StartError(QStringLiteral("Komitent %1 nije upisan").arg(k.naziv));
            code = saved.kupdob;
        }
        codes << code;
    }
    app::PodaciFirme firm;
    firm.naziv = QStringLiteral("AGROMEHANIKA DOO");
    firm.naziv1 = QStringLiteral("SERVIS VOZILA");
    firm.adresa = QStringLiteral("ZELEZNICKA 14");
    firm.mesto = QStringLiteral("SREMSKA MITROVICA");
    firm.ptt = QStringLiteral("22000");
    firm.tel1 = QStringLiteral("022/611-223");
    firm.email = QStringLiteral("servis@agromehanika.rs");
    firm.ziro = QStringLiteral("160-0000000123456-78");
    firm.maticni = QStringLiteral("08765432");
    firm.pib = QStringLiteral("101234567");
    // Both writers compare the stored state with what the caller says it read, so the present
    // values are fetched right here and passed as the loaded ones. The rate is written only after
    // the company data went in, because || stops at the first failure.
    if (app::upisiFirmu(servis, none, firm, app::podaciFirme(servis)).outcome != app::FirmWritten::Outcome::Written ||
        upisiKurs(servis, none, core::Decimal::fromString(QStringLiteral("117.2")), storedKurs(servis)).outcome !=
            KursWritten::Outcome::Written)
        throw StartError(QStringLiteral("Podaci o firmi nisu upisani"));
    servis.exec(QStringLiteral("UPDATE parame SET porez = 20, marza = 25"));  // kept by no form of the workshop

    // The hash is made from the text workerLoginText returns, not from the password as given, so a
    // login check has to convert its input the same way to match.
    addWorker(servis, {{QStringLiteral("ime"), QStringLiteral("ADMINISTRATOR")},
                       {QStringLiteral("korisnik"), adminUser},
                       {QStringLiteral("lozinka"), app::hashPassword(workerLoginText(adminPassword))},
                       {QStringLiteral("prio"), 11}});
    const char *workers[][3] = {{"NIKOLA", "PETROVIC", "10.000"}, {"DRAGAN", "ILIC", "8.500"}};
    for (auto &w : workers)
        addWorker(servis, {{QStringLiteral("ime"), QString::fromLatin1(w[0])},
                           {QStringLiteral("prezime"), QString::fromLatin1(w[1])},
                           {QStringLiteral("procenat"), QString::fromLatin1(w[2])},
                           {QStringLiteral("prio"), 0}});

    // The four services become permanent together at the commit, which comes before the first
    // vehicle is saved.
    data::Transaction tx(servis);
    const char *services[][5] = {{"ZAM-ULJA", "ZAMENA ULJA I FILTERA", "0.50", "H", "1500.00"},
                                 {"KOCNICE", "ZAMENA KOCIONIH PLOCICA", "1.00", "H", "2500.00"},
                                 {"DIJAG", "KOMPJUTERSKA DIJAGNOSTIKA", "0.50", "H", "2000.00"},
                                 {"TRAPEZ", "PODESAVANJE TRAPA", "1.00", "H", "3000.00"}};
    for (auto &u : services)
        servis.exec(QStringLiteral("INSERT INTO usluge (sifra, opis, sati, jm, pcena) VALUES (?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(u[0]), QString::fromLatin1(u[1]), QString::fromLatin1(u[2]), QString::fromLatin1(u[3]),
                     QString::fromLatin1(u[4])});
    tx.commit();

    const char *vehicles[][8] = {{"ZASTAVA", "YUGO 55", "SM-123-AB", "VX1102A0001234567", "128A0641234", "1998", "40", "1100"},
                                 {"VOLKSWAGEN", "GOLF 5 1.9 TDI", "RU-045-CD", "WVWZZZ1KZ5W123456", "BKC123456", "2005", "77", "1896"},
                                 {"IMT", "539 DELUXE", "SA-777-EF", "IMT539D004411", "P33-11778", "2011", "36", "2500"}};
    // vehicles, km, owners and codes are matched by index. Another vehicle needs an entry in each
    // of them and a higher loop bound.
    const int km[] = {154000, 212500, 8800};
    QStringList saved;
    for (int i = 0; i < 3; ++i) {
        Vozilo v;
        v.marka = QString::fromLatin1(vehicles[i][0]);
        v.tip = QString::fromLatin1(vehicles[i][1]);
        v.registra = QString::fromLatin1(vehicles[i][2]);
        v.sasija = QString::fromLatin1(vehicles[i][3]);
        v.motor = QString::fromLatin1(vehicles[i][4]);
        v.godiste = QString::fromLatin1(vehicles[i][5]).toInt();
        v.snaga = QString::fromLatin1(vehicles[i][6]);
        v.zapremina = QString::fromLatin1(vehicles[i][7]);
        v.km = km[i];
        v.vlasnik = codes[i];
        v.imevlas = QString::fromLatin1(owners[i][0]);
        v.menjac = 2;
        v.klima = i == 1 ? QStringLiteral("D") : QStringLiteral("N");
        v.tipmot = 1;
        const SavedVehicle written = saveVehicle(s, v);
        if (written.outcome != SavedVehicle::Outcome::Written)
            throw StartError(QStringLiteral("Vozilo %1 nije upisano").arg(v.registra));
        saved << written.sifra;
    }
    // saved[1] is the second vehicle, the GOLF. The note is added in memory first and stored only
    // by write.
    VehicleNotes notes = VehicleNotes::load(servis, saved[1]);
    notes.add(QStringLiteral("KUPAC TRAZI ORIGINALNE DELOVE"), QDateTime::currentDateTime());
    if (notes.write(s) != VehicleNotes::Written::Written)
        throw StartError(QStringLiteral("Napomena vozila nije upisana"));
}

}  // namespace zuzaro
