/*
 * Prints the layouts found in two folders to PDF, filled with long values, and checks where the
 * words land on the page. longValues() and longLine() supply the data, toPdf() makes the file, and
 * pdfWords() has pdftotext list each word with its right edge. A word too far to the right, or a
 * long name whose words come back in pieces, fails the test. The layouts are found by listing the
 * folders, so a new one is tested without a change here. The program pdftotext must be installed.
 */
#include "common/core/decimal.h"
#include "common/print/printing.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

// A text of whole words as long as fits in `width` characters, as a clerk
// would fill a field to its end.
QString wordsOf(int width, const QString &words)
{
    // The text grows word by word until the next one would pass the width. With width 20, SREMSKA
    // MITROVICA LAĆARAK gives the first two words, 17 characters, because the third would make 25;
    // with width 25 all three fit.
    QString text;
    const QStringList list = words.split(u' ');
    // The loop ends only through the return, so the list must hold at least one word that is not
    // empty. When the words run out they start again: SREMSKA MITROVICA at width 25 becomes
    // SREMSKA MITROVICA SREMSKA.
    for (int i = 0;; ++i) {
        const QString next = text.isEmpty() ? list[i % list.size()] : text + u' ' + list[i % list.size()];
        if (next.size() > width)
            return text;
        text = next;
    }
}

// The first 20 characters of this text, and of the two below, serve later to find out whether a
// layout shows it. They must therefore stay free of line breaks and of characters that HTML
// escapes.
const QString kArticle = wordsOf(100, u"AMORTIZER PREDNJI LEVI TRAKTOR IMT 539 KOMPLET NOSAČ GUMENI ULOŽAK ZAŠTITNIK "
                                      "ORIGINALNI DEO FABRIKE DVOSTRUKOG DEJSTVA"_s);
const QString kPartner = wordsOf(50, u"POLJOPRIVREDNA ZADRUGA ŽITOPRODUKT BAČKA PALANKA DRUŠTVO"_s);
// Two entries joined by a line break, so a layout has to cope with a break inside the field as
// well as with long lines.
const QString kService = u"Zamena zadnjeg levog amortizera i podešavanje trapa traktora, sa probnom vožnjom\n"
                         "Pregled kočionog sistema i zamena kočionih obloga na oba točka zadnje osovine"_s;

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// Every field and value the layouts read, each as long as it gets: names
// at their full widths, prices near a million (a tractor) and amounts in
// the millions.
QVariantMap longValues()
{
    QVariantMap v;
    // Both helpers write into v by reference. Texts go in as strings and amounts as Decimal, so
    // that number formatting in a layout treats them as numbers.
    const auto text = [&v](const char *name, const QString &value) { v.insert(QString::fromLatin1(name), value); };
    const auto number = [&v](const char *name, const char *value) { v.insert(QString::fromLatin1(name), QVariant::fromValue(dec(value))); };
    // the company
    text("firma", wordsOf(30, u"POLJOMEHANIZACIJA REZERVNI DELOVI"_s));
    text("firma1", wordsOf(30, u"PRODAVNICA SERVIS TRAKTORA"_s));
    text("adresa", wordsOf(30, u"BULEVAR OSLOBOĐENJA BROJ 123A"_s));
    text("mesto", wordsOf(25, u"SREMSKA MITROVICA LAĆARAK"_s));
    text("telefon", u"022/123-4567"_s);
    text("mobilni", u"064/1234-567"_s);
    text("pib", u"123456789"_s);
    text("maticni", u"12345678"_s);
    text("trfir", u"160-0000000123456-78"_s);
    text("nazban", wordsOf(30, u"BANKA INTESA AKCIONARSKO DRUŠTVO BEOGRAD"_s));
    text("olir1", u"Original"_s);
    // the partner
    text("kupdob", u"000123"_s);
    text("nazkupdob", kPartner);
    text("naz1kupdob", wordsOf(50, u"ORGANIZACIONA JEDINICA MALOPRODAJA"_s));
    text("adrkupdob", wordsOf(30, u"KRALJA PETRA PRVOG BROJ 42"_s));
    text("pttkupdob", u"22000"_s);
    text("meskupdob", wordsOf(25, u"SREMSKA MITROVICA"_s));
    text("pibkupdob", u"123456789"_s);
    text("matkupdob", u"1234567890123"_s);
    text("telkupdob", u"022/123-4567"_s);
    // the document
    text("brdok", u"000012345"_s);
    text("prefiks", u"02/"_s);
    text("magacin", u"02"_s);
    text("magacinz", u"01"_s);
    text("nazmag", wordsOf(30, u"MAGACIN REZERVNIH DELOVA CENTRALA"_s));
    text("nazmagz", wordsOf(30, u"MAGACIN TRAKTORA I MAŠINA"_s));
    // Dates go in as QDate and not as text, so the layout code formats them itself.
    v.insert(u"datum"_s, QDate(2024, 12, 31));
    v.insert(u"valuta"_s, QDate(2025, 1, 30));
    v.insert(u"datprom"_s, QDate(2024, 12, 31));
    v.insert(u"datrac"_s, QDate(2024, 12, 30));
    v.insert(u"oddat"_s, QDate(2024, 1, 1));
    v.insert(u"dodat"_s, QDate(2024, 12, 31));
    text("brdoki", u"F-12345/2024"_s);
    text("mprometa", wordsOf(50, u"SREMSKA MITROVICA MAGACIN REZERVNIH DELOVA"_s));
    text("otprema", u"Sopstveni prevoz kupca"_s);
    text("fiskal", u"123456"_s);
    v.insert(u"rokpla"_s, 120);
    v.insert(u"nizastopa"_s, 10);
    v.insert(u"visastopa"_s, 20);
    // The same sum as the amounts below, 12345678.90, in words. It is one run of letters up to the
    // fraction, so it offers hardly any place to wrap.
    text("slovima", u"dvanaestmilionatristočetrdesetpethiljadašeststotinasedamdesetosamdinara i 90/100"_s);
    // One amount of eight digits and two decimals for all these names; formatted with thousands
    // separators it takes 13 characters.
    for (const char *amount : {"iznos", "spvre", "osn8", "pdv8", "osn18", "pdv18", "spor", "svre", "spdv", "sosn", "mroba",
                               "mrobap5", "mrobap8", "mrobap18", "mzavisni", "zavisni", "nabvre", "provre", "ruc",
                               "pdvp8", "pdvp18", "pdvo8", "pdvo18", "snvre", "srab", "smar", "ukupor"})
        number(amount, "12345678.90");
    // the workshop's costing: its supplier, with its dependent costs
    text("nazdob", wordsOf(30, u"AGROMEHANIKA TRGOVINA I SERVIS MAŠINA"_s));
    // A true value opens the section of its name, so these three flags bring optional content onto
    // the page together.
    v.insert(u"saTroskovima"_s, true);
    v.insert(u"kupljeno"_s, true);  // both sides of the goods of a customer
    v.insert(u"nekupljeno"_s, true);
    number("euro", "117.5432");
    number("dolar", "108.1234");
    number("carinski", "117.5432");
    number("koef", "1.25");
    // the workshop's vehicle and report period
    text("vozilo", u"000123"_s);
    text("registra", u"SM-1234-AB"_s);
    text("marka", wordsOf(20, u"MASSEY FERGUSON TRAKTOR"_s));
    text("tip", wordsOf(30, u"MF 5713 SL DYNA 4 ESSENTIAL CAB"_s));
    v.insert(u"od"_s, QDate(2024, 1, 1));
    v.insert(u"do"_s, QDate(2024, 12, 31));
    // a top list's manufacturer and totals
    text("proizvod", u"000123"_s);
    text("nazpro", wordsOf(30, u"FABRIKA TRAKTORA I MAŠINA RAKOVICA"_s));
    text("novac", u"EUR"_s);
    number("t", "12345678.90");
    number("w", "12345678.90");
    for (const char *amount : {"ukupno", "tusluge", "tmaterijal", "tpdv", "tukupno", "pukupno", "pruc", "rukupno", "rruc",
                               "uukupno", "uruc"})
        number(amount, "12345678.90");
    return v;
}

// One line of every kind of print, at its longest.
QVariantMap longLine(int rb)
{
    // The lines differ only in rb. What is set here comes before a common value of the same name,
    // so a name in both maps shows the line's value inside the rows.
    QVariantMap l;
    l.insert(u"rb"_s, rb);
    l.insert(u"sifrob"_s, u"1234567890123"_s);
    l.insert(u"sifra1"_s, u"1234567890123"_s);
    l.insert(u"jm1"_s, u"KOM"_s);
    l.insert(u"katbroj"_s, u"AB-12345-67890"_s);
    // The article name, up to 100 characters, has to wrap inside its column; the check at the end
    // looks for each of its words.
    l.insert(u"naziv"_s, kArticle);
    l.insert(u"naziv1"_s, wordsOf(50, u"ORGANIZACIONA JEDINICA MALOPRODAJA"_s));
    l.insert(u"stavka"_s, kService);
    l.insert(u"opis"_s, kService);
    l.insert(u"jm"_s, u"KOM"_s);
    l.insert(u"tarifa"_s, u"01"_s);
    // Within the rows this text stands in front of the true or false that the test sets under the
    // same name for the whole document.
    l.insert(u"pdv"_s, u"D"_s);
    l.insert(u"ptt"_s, u"22000"_s);
    l.insert(u"tel1"_s, u"022/123-4567"_s);
    l.insert(u"kupdob"_s, u"000123"_s);
    l.insert(u"brdok"_s, u"000012345"_s);
    l.insert(u"datum"_s, QDate(2024, 12, 31));
    l.insert(u"kolicina"_s, QVariant::fromValue(dec("12345.678")));
    l.insert(u"rabat"_s, QVariant::fromValue(dec("99.99")));
    l.insert(u"stopa"_s, QVariant::fromValue(dec("20")));
    for (const char *name : {"marza", "rangk", "koef"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("999.99")));
    for (const char *name : {"dobcen", "zavtros", "ncena", "pcena", "mpcena", "cenasapor", "porez", "ceneur"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("987654.32")));
    // the partner lists and cards
    l.insert(u"nazkom"_s, wordsOf(30, u"ZEMLJORADNIČKA ZADRUGA SLOGA VOJVODINA"_s));
    l.insert(u"dokument"_s, u"Kalkulacij"_s);
    l.insert(u"valuta"_s, QDate(2025, 1, 30));
    l.insert(u"vrsta"_s, u"NE"_s);
    l.insert(u"tel2"_s, u"064/1234-567"_s);
    // These three are wider than the amounts of the next group: nine digits before the point
    // instead of seven.
    for (const char *name : {"duguje", "potrazuje", "dospelo"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("999999999.99")));
    for (const char *name : {"iznos", "nabvred", "provred", "pvrednost"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("9876543.21")));
    // the requested goods
    l.insert(u"napomena"_s, wordsOf(80, u"KUPAC TRAZI ORIGINALNI DEO FABRIKE JAVITI CIM STIGNE NA TELEFON"_s));
    l.insert(u"nazrad"_s, u"MILANKA PETROV"_s);
    l.insert(u"oem"_s, u"12345678901234567890"_s);
    // the count lists, the ordering worksheet and the stock comparison
    l.insert(u"nazrob"_s, wordsOf(30, u"KLIPNI PRSTENOVI STANDARDNI KOMPLET ZA MOTOR"_s));
    // Negative, because the minus sign takes width too.
    for (const char *name : {"ukolicina", "ikolicina", "kolscg", "proscg", "kolbih", "probih", "kolcro", "procro"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("-12345.678")));
    for (const char *name : {"pcen", "dpcen", "ncen"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("987654.32")));
    // the workshop's report rows: an order, a worker, a vehicle and its owner
    l.insert(u"broj"_s, u"000123"_s);
    l.insert(u"nalog"_s, u"000123"_s);
    // Inserting under a key that exists replaces its value, so the rows carry this name and not
    // the one set with the partner lists.
    l.insert(u"nazkom"_s, wordsOf(30, u"AUTOPREVOZNIK MILAN JOVANOVIC PREDUZETNIK"_s));
    l.insert(u"datodl"_s, QDate(2024, 12, 31));
    l.insert(u"vreme"_s, u"12:34:56"_s);
    l.insert(u"vreodl"_s, u"12:34:56"_s);
    l.insert(u"sifrad"_s, u"0123"_s);
    l.insert(u"ime"_s, wordsOf(25, u"ALEKSANDAR MILOSLAV"_s));
    l.insert(u"prezime"_s, wordsOf(25, u"KONSTANTINOVIC PETROVIC"_s));
    l.insert(u"sifra"_s, u"000123"_s);
    l.insert(u"marka"_s, wordsOf(20, u"MASSEY FERGUSON TRAKTOR"_s));
    l.insert(u"tip"_s, wordsOf(30, u"MF 5713 SL DYNA 4 ESSENTIAL CAB"_s));
    l.insert(u"registra"_s, u"SM-1234-AB"_s);
    l.insert(u"adresa"_s, wordsOf(30, u"BULEVAR OSLOBOĐENJA BROJ 123A"_s));
    l.insert(u"mesto"_s, wordsOf(20, u"SREMSKA MITROVICA LAĆARAK"_s));
    l.insert(u"tel2"_s, u"022/123-4567"_s);
    l.insert(u"mobilni"_s, u"064/1234-567"_s);
    l.insert(u"fax"_s, u"022/123-4568"_s);
    l.insert(u"email"_s, wordsOf(30, u"servis.traktora@poljomehanizacija.rs"_s));
    // the top lists' rows
    l.insert(u"nazrob"_s, wordsOf(30, u"KUGLIČNI LEŽAJ ZADNJEG TOČKA TRAKTORA"_s));
    // For ikolicina and ukolicina this replaces the negative quantity set above with a longer one;
    // the other names of that group keep theirs.
    for (const char *name : {"ikolicina", "ukolicina", "okolicina"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("1234567.123")));
    for (const char *name : {"stvacen", "ovrednost"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("9876543.21")));
    // With all four set, a line opens the sections of all four kinds at once.
    for (const char *kind : {"jeglobal", "jeprimedba", "jeusluga", "jematerijal"})
        l.insert(QString::fromLatin1(kind), true);
    for (const char *name : {"usluge", "materijal", "vrednost", "pukupno", "pruc", "rukupno", "rruc", "uukupno", "uruc"})
        l.insert(QString::fromLatin1(name), QVariant::fromValue(dec("9876543.21")));
    return l;
}

// A word as it stands on the page. The edge is measured in points from the left side of the page,
// the same unit as the page width.
struct Word {
    QString text;
    double xMax = 0;
};

// The words of a PDF file with their right edges, as pdftotext reads them,
// and the width of its first page.
QList<Word> pdfWords(const QString &path, double &pageWidth)
{
    QProcess p;
    // The bbox option lists words with their coordinates, and the dash sends the list to standard
    // output instead of a file.
    p.start(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s});
    // A program that is not installed, runs over 30 seconds or reports an error gives an empty
    // list. The page width is then left as the caller set it, so the caller must check the list
    // first.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // A plain match stops at the first page element; later pages are not measured.
    const QRegularExpressionMatch page = QRegularExpression(u"<page width=\"([0-9.]+)\""_s).match(out);
    pageWidth = page.hasMatch() ? page.captured(1).toDouble() : 0;
    QList<Word> words;
    // Static, so the pattern is compiled once and not for each PDF. The first group is the right
    // edge, the second the text up to the next tag.
    static const QRegularExpression word(u"<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"_s);
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(2);
        // The listing is HTML, so special characters arrive as entities. They are turned back so
        // that a word can equal one in the source text.
        text.replace(u"&amp;"_s, u"&"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
        words.append({text, m.captured(1).toDouble()});
    }
    return words;
}

}  // namespace

// Runs one test per layout and flag; the rows are made from the folders when the test starts, so
// their number follows the files there.
class TestLayoutsFit : public QObject {
    Q_OBJECT

private slots:
    // Runs once after all rows, also when some of them failed and returned early, so the shared
    // folder setting is cleared in any case.
    void cleanupTestCase() { print::Layout::setFolder({}); }

    // Every layout, over lines and values at their longest, stays within
    // the width of its A4 page (upright, or across where the layout says), and the names of goods, partners and
    // services wrap between words, never inside one.
    void everyLayoutFitsItsPage_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("flag");
        // the trade program's layouts, and the workshop's in a folder of their own
        for (const QString &folder : {QString(), u"zuzaro"_s}) {
            // The empty folder name stands for the base folder itself, the other for a folder
            // inside it.
            const QString dir = QDir(QStringLiteral(ROBNO_LAYOUTS_DIR)).filePath(folder);
            const QStringList layouts = QDir(dir).entryList({u"*.html"_s}, QDir::Files, QDir::Name);
            // Guards against a wrong path: an empty listing would add no rows, and the test would
            // have nothing to check. The files counted include the shared parts.
            QVERIFY(layouts.size() > 3);
            for (const QString &file : layouts) {
                if (file.startsWith(u'_'))  // a part that layouts include
                    continue;
                // Cuts off the five characters of .html, since layouts are loaded by their bare
                // name.
                const QString name = file.chopped(5);
                // The folder is part of the row's name, so layouts of the same name in both
                // folders can be told apart in the results.
                const QString row = folder.isEmpty() ? name : folder + u'/' + name;
                // with and without VAT (invoices), import and domestic (costings)
                QTest::newRow(qPrintable(row + u" da"_s)) << dir << name << true;
                // The second row of the pair prints the same layout with the flag off, since a
                // section and its inverse cannot both show in one print.
                QTest::newRow(qPrintable(row + u" ne"_s)) << dir << name << false;
            }
        }
    }
    void everyLayoutFitsItsPage()
    {
        QFETCH(QString, folder);
        QFETCH(QString, layout);
        QFETCH(bool, flag);
        // Must come before toPdf() and load(), which look up the layout by name in this folder.
        print::Layout::setFolder(folder);
        QVariantMap values = longValues();
        values.insert(u"pdv"_s, flag);
        // One flag drives both names, so the two rows of a layout cover each of them on and off,
        // though not in mixed combinations.
        values.insert(u"uvozna"_s, flag);
        // A copy taken before zag is added, so the nested map holds the plain values and not
        // itself. It already contains the two flags, so it has to come after them.
        QVariantMap header = values;
        values.insert(u"zag"_s, header);
        // A nested map with short field names, filled from the same long texts as the flat partner
        // fields.
        values.insert(u"kom"_s, QVariantMap{{u"naziv"_s, kPartner},
                                            {u"adresa"_s, values.value(u"adrkupdob"_s)},
                                            {u"ptt"_s, u"22000"_s},
                                            {u"mesto"_s, values.value(u"meskupdob"_s)},
                                            {u"pib"_s, values.value(u"pibkupdob"_s)}});
        print::Rows rows;
        // Three lines, numbered 1 to 3 and otherwise equal.
        for (int rb = 1; rb <= 3; ++rb)
            rows << longLine(rb);

        QTemporaryDir dir;
        const QString path = dir.filePath(layout + u".pdf"_s);
        print::toPdf(layout, rows, values, path);
        // The same layout is rendered again as HTML, because the PDF alone cannot tell whether a
        // missing word was broken or is simply not part of this print.
        const QString html = print::Layout::load(layout).render(rows, values);
        double pageWidth = 0;
        const QList<Word> words = pdfWords(path, pageWidth);
        // Comes before the width check: when the tool fails, the width is still 0 and would report
        // a wrong paper size instead of the real cause.
        QVERIFY2(!words.isEmpty(), "pdftotext read no words");
        const bool across = print::Layout::load(layout).landscape();
        // A4 is 210 by 297 mm, which is 595.28 by 841.89 points. The width is therefore 595
        // upright and 842 across after rounding.
        QCOMPARE(qRound(pageWidth), across ? 842 : 595);  // A4, in points

        // Two centimetres are 2 / 2.54 x 72 = 56.7 points. On an upright page the limit is about
        // 595 - 56.7 + 1 = 539.3 points; the added point leaves room for rounding in the measured
        // edges.
        const double rightEdge = pageWidth - 2 / 2.54 * 72 + 1;  // the document keeps 2 cm from the edge
        QStringList beyond;
        QSet<QString> seen;
        for (const Word &w : words) {
            // The set gathers words from all pages, so a text that continues on the next page
            // still counts as whole.
            seen.insert(w.text);
            if (w.xMax > rightEdge)
                beyond << u"%1 (%2)"_s.arg(w.text).arg(w.xMax, 0, 'f', 1);
        }
        // All the words beyond the edge are reported together with their positions, not just the
        // first.
        QVERIFY2(beyond.isEmpty(), qPrintable(u"beyond %1 pt: %2"_s.arg(rightEdge, 0, 'f', 1).arg(beyond.join(u", "_s))));

        // the long texts a layout shows keep their words whole
        const QStringList texts{kArticle, kPartner, kService};
        QStringList broken;
        for (const QString &t : texts) {
            // Splits at spaces and line breaks alike, so the two entries of kService become one
            // list of words. Punctuation stays with its word, as it does in the PDF listing.
            const QStringList parts = t.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
            if (!html.contains(t.left(20)))
                continue;  // not on this print
            // A word cut in two by the wrapping comes back as two shorter words, and neither
            // equals the whole one. Looking for the full word is therefore enough to notice the
            // cut.
            for (const QString &p : parts)
                if (!seen.contains(p))
                    broken << p;
        }
        QVERIFY2(broken.isEmpty(), qPrintable(u"words broken: "_s + broken.join(u", "_s)));
    }
};

// Supplies main() with an application object, which laying out text with fonts needs. The moc
// include belongs here because the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestLayoutsFit)
#include "tst_layoutsfit.moc"
