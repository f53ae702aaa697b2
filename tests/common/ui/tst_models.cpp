/*
 * Loads two grid models with rows computed from their row number, then checks counts, cell texts,
 * sort orders and edits against the same arithmetic. One model reads a database table; the other
 * holds rows given to it or asks a callback for them. A single schema text and column list serve
 * all the tests, so a column number means the same in each. Every test attaches the checker while
 * its model is still unloaded, so the loading, sorting and editing that follow happen under its
 * watch. Only the register test needs a database, and it runs once for each driver.
 */
#include "common/ui/registermodel.h"
#include "common/ui/rowsmodel.h"
#include "testdb.h"

#include <QAbstractItemModelTester>
#include <QTest>

// Lets a driver be stored in a QVariant, which is how the data table hands it to the test; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(data::Driver)

using namespace Qt::StringLiterals;

// The grids' models under Qt's model checker: every signal, index and
// parent it sees must agree with the model's counts while the models are
// read, reordered, refreshed and changed in place.
namespace {

// The register test installs this in its database, while the other two only parse it and give the
// model the table's field descriptions. Its tags bear the names that the register test passes to
// reload().
const char *kSchema = R"(
table art
  sifra    C 6
  naziv    C 30
  datum    D
  cena     N 12,2
  aktivan  L
  tag sifra unique
  tag naziv
)";

// The order matters: the tests address cells by position, so 0 is sifra, 1 naziv, 2 datum and 3
// cena. Only cena is editable, which the flag and edit checks rely on.
QList<ui::RegisterColumn> columns()
{
    return {{u"sifra"_s, u"Sifra"_s, u"sifra"_s},
            {u"naziv"_s, u"Naziv"_s, u"naziv"_s},
            {u"datum"_s, u"Datum"_s},
            {.field = u"cena"_s, .header = u"Cena"_s, .editable = true},
            {u"aktivan"_s, u"Aktivan"_s}};
}

}  // namespace

class ModelsTest : public QObject {
    Q_OBJECT
private slots:
    void registerModel_data()
    {
        QTest::addColumn<data::Driver>("driver");
        for (data::Driver d : testsupport::kDrivers)
            QTest::newRow(testsupport::driverName(d)) << d;
    }

    // More rows than a page, so the checker walks page reads too.
    void registerModel()
    {
        QFETCH(data::Driver, driver);
        testsupport::TestDatabase tdb(driver);
        std::unique_ptr<data::Database> db = tdb.connect();
        db->install(data::Schema::parse(QString::fromLatin1(kSchema), u"test"_s));
        const int count = ui::RegisterModel::kPage * 2 + 17;
        {
            data::Transaction tx(*db);
            QSqlQuery q = db->prepare(u"INSERT INTO art (sifra, naziv, datum, cena, aktivan) VALUES (?, ?, ?, ?, ?)"_s);
            // Zero padding makes text order equal number order, so the last sifra is the count
            // itself. Multiplying by 37 scatters the names so that naziv order differs from
            // insertion order: rows 0, 1 and 2 get 0000, 0037 and 0074. Row 0 gets 0000 whatever
            // the page size.
            for (int i = 0; i < count; ++i)
                db->run(q, {QString::number(i + 1).rightJustified(6, u'0'),
                            u"ARTIKAL "_s + QString::number((i * 37) % count).rightJustified(4, u'0'),
                            QDate(2026, 1, 1).addDays(i), u"%1.50"_s.arg(i), i % 2});
            tx.commit();
        }
        data::RegisterTable table(*db, u"art"_s, u"sifra"_s);
        ui::RegisterModel model(table, columns());
        // Declared after the model, so it is destroyed first and never outlives what it watches.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        model.reload(u"sifra"_s);
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(model.data(model.index(count - 1, 0), Qt::DisplayRole).toString().trimmed(),
                 QString::number(count).rightJustified(6, u'0'));
        model.reload(u"naziv"_s);
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString().trimmed(), u"ARTIKAL 0000"_s);

        QString written;
        // The writer stores the value itself, by row id, and returns true to accept the edit. The
        // model is in naziv order here, and its first row is the one inserted first, hence 000001
        // in the expected text.
        model.setCellWriter([&](const data::RegisterRecord &row, const QString &field, const QVariant &value) {
            written = row.text(u"sifra"_s) + u' ' + field + u'=' + value.toString();
            db->exec(u"UPDATE art SET cena = ? WHERE id = ?"_s, {value, row.id});
            return true;
        });
        QVERIFY(model.setData(model.index(0, 3), u"7.25"_s, Qt::EditRole));
        QCOMPARE(written, u"000001 cena=7.25"_s);
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));

        db->exec(u"DELETE FROM art WHERE sifra = '000002'"_s);
        // a row deleted elsewhere: the places stay until the next reload, the last one empty
        model.refresh();
        QCOMPARE(model.rowCount(), count);
        QVERIFY(!model.record(count - 1));
        model.reload(u"sifra"_s);
        QCOMPARE(model.rowCount(), count - 1);
    }

    void rowsModel()
    {
        const data::Schema schema = data::Schema::parse(QString::fromLatin1(kSchema), u"test"_s);
        const data::Table &fields = *schema.table(u"art"_s);
        ui::RowsModel model(fields, columns());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QList<QVariantMap> rows;
        // Since 13 and 50 share no factor, each price from 0 to 49 occurs exactly once; 49 falls
        // at i = 23, as 23 * 13 = 299. Every fifth row has no date.
        for (int i = 0; i < 50; ++i)
            rows << QVariantMap{{u"sifra"_s, QString::number(i + 1).rightJustified(6, u'0')},
                                {u"naziv"_s, u"A%1"_s.arg(49 - i)},
                                {u"datum"_s, i % 5 ? QVariant(QDate(2026, 3, 1).addDays(-i)) : QVariant()},
                                {u"cena"_s, u"%1.00"_s.arg((i * 13) % 50)},
                                {u"aktivan"_s, i % 2}};
        model.setRows(rows);
        QCOMPARE(model.rowCount(), 50);
        model.sort(3, Qt::DescendingOrder);
        // Shows that prices sort as numbers: compared as text, 9.00 would come before 49.00.
        QCOMPARE(model.data(model.index(0, 3), Qt::EditRole).toString(), u"49.00"_s);
        // Ascending by default, with empty dates ahead of the filled ones.
        model.sort(2);
        QVERIFY(model.data(model.index(0, 2), Qt::DisplayRole).toString().trimmed().isEmpty());

        QStringList edits;
        // The row received is the place in the sorted grid. Index 1 now shows a row without a
        // date, whereas row 1 of the given list has one, yet the refusal of 1 is expected to hit.
        // Both calls are counted, since a refused edit reaches the handler too.
        model.setEdit([&](int row, const QString &field, const QVariant &value) {
            edits << u"%1 %2 %3"_s.arg(row).arg(field, value.toString());
            return row != 1;
        });
        QVERIFY(model.setData(model.index(0, 3), u"3.00"_s));
        QVERIFY(!model.setData(model.index(1, 3), u"4.00"_s));
        QCOMPARE(edits.size(), 2);

        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
        model.setRows(rows.mid(0, 3));
        // New rows stand in the order given, not in the earlier date order: there 000003, dated 27
        // February, would precede 000002, dated 28 February, and be found at 1.
        QCOMPARE(model.find(u"sifra"_s, u"000003"_s), 2);
    }

    // Rows of a source are read a page at a time, only as they are shown.
    void pagedRows()
    {
        const data::Schema schema = data::Schema::parse(QString::fromLatin1(kSchema), u"test"_s);
        ui::RowsModel model(*schema.table(u"art"_s), columns());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> reads;
        const int many = 100000;
        // The callback notes where each read starts and stops at the total, so the last page
        // cannot run past the end. The place callback turns a sifra into its row by arithmetic,
        // 000123 giving 122, so that find() has an answer without a search through 100000 rows.
        model.setSource({.count = many,
                         .read = [&](int from, int count) {
                             reads << from;
                             QList<QVariantMap> page;
                             for (int i = from; i < std::min(from + count, many); ++i)
                                 page << QVariantMap{{u"sifra"_s, QString::number(i + 1).rightJustified(6, u'0')}};
                             return page;
                         },
                         .place = [](const QString &, const QVariant &v) { return v.toString().toInt() - 1; }});
        reads.clear();  // what the tester looked at
        QCOMPARE(model.rowCount(), many);
        QCOMPARE(model.data(model.index(many - 1, 0), Qt::EditRole).toString(), u"100000"_s);
        QCOMPARE(model.data(model.index(many - 2, 0), Qt::EditRole).toString(), u"099999"_s);
        // Both cells lie in the final page, so the second is answered from the page already read.
        QCOMPARE(reads, QList<int>{many - ui::RowsModel::kPage});  // the last page, once
        QCOMPARE(model.find(u"sifra"_s, u"000123"_s), 122);
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(ModelsTest)
#include "tst_models.moc"
