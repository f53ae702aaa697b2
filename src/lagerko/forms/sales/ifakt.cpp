#include "lagerko/forms/sales/ifakt.h"

#include "common/core/texts.h"
#include "common/data/seek.h"
#include "common/print/printing.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/uiifak.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/sales/invoicelines.h"
#include "lagerko/proc/sales/invoiceprints.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

const QString kHeaders = u"zagifak"_s;

ui::DocumentListDescription ifaktDescription()
{
    using A = ui::ListButton::Action;
    return {
        .name = u"ifakt"_s,
        .title = u"Interne otpremnice"_s,
        .columns = {{u"brdok"_s, u"Otpremnica"_s, u"brdok"_s}, {u"magacin"_s, u"Magacin"_s, u"magacin"_s},
                    {u"datum"_s, u"Datum"_s, u"datum"_s}, {u"nazkom"_s, u"Nazkom"_s, u"nazkom"_s},
                    {u"kupdob"_s, u"Sifra komitenta"_s}, {u"valuta"_s, u"Valuta"_s}, {u"pvred"_s, u"Vrednost"_s}},
        .order = u"datum"_s,
        .buttons = {{A::New, u"Nova"_s, true}, {A::Change, u"Izmena"_s, true}, {A::Delete, u"Brisanje"_s, true},
                    {A::Print, u"Stampanje"_s, true}, {A::Find, u"Nadji internu otpremnicu"_s, true}},
        .rowColour = [](const QVariantMap &row) {
            return row.value(u"oznaka"_s).toString().trimmed().toUpper() == u"D" ? QColor(200, 230, 253) : QColor();
        },
        .warehouseBox = false,
        .modalEntries = false,
    };
}

QString number(const QVariantMap &row)
{
    return row.value(u"brdok"_s).toString().trimmed();
}

}  // namespace

Ifakt::Ifakt(Session &s, QWidget *parent)
    : ui::DocumentList(ifaktDescription(), s.db().schema().at(kHeaders), parent), s_(s)
{
    s_.m.brdok = Publics::blanks(9);
    s_.m.magacin = Publics::blanks(5);
    addButton(u"Vrh liste"_s, true, [this] { standAt(ui::ListStand::First); });
    addButton(u"Kraj liste"_s, true, [this] { standAt(ui::ListStand::Last); });
    addButton(u"Specifikacija"_s, true, [this] { programForms().open(u"specifak"_s, s_, nullptr); });
    addButton(u"Kasa blok"_s, true, [this] { receipt(ReceiptPrice::Retail, u"fiskal"_s); })->hide();
    addButton(u"Gotovinski racun kasa"_s, true, [this] { receipt(ReceiptPrice::Discounted, u"gotovina"_s); })->hide();
    rememberWindow(s_, this);
    showDocuments();
}

QList<QVariantMap> Ifakt::readRows(const QString &tag)
{
    static const QStringList tags{u"brdok"_s, u"magacin"_s, u"datum"_s, u"nazkom"_s};
    const QString order = tags.contains(tag) ? tag : u"datum"_s;
    QList<QVariantMap> rows;
    QSqlQuery q = s_.db().exec(u"SELECT id, brdok, magacin, datum, nazkom, kupdob, valuta, pvred, oznaka FROM zagifak ORDER BY "_s
                               + s_.db().orderBy(kHeaders, order) + u", id"_s);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        rows.append(row);
    }
    return rows;
}

void Ifakt::open(const ui::DocumentContext &c)
{
    s_.m.magacin = core::formdok(c.key.warehouse, 5);
    s_.m.brdok = core::formdok(c.key.number, 9);
    // beside the list, and staying open when the list closes
    openEntry(new Uiifak(s_, c, parentWidget()));
}

void Ifakt::newDocument()
{
    open({ui::DocumentContext::Mode::New, {kHeaders, s_.m.magacin.trimmed(), {}}, {}});
}

void Ifakt::changeDocument(const QVariantMap &row)
{
    open({ui::DocumentContext::Mode::Change, {kHeaders, row.value(u"magacin"_s).toString().trimmed(), number(row)}, row});
}

void Ifakt::deleteDocument(const QVariantMap &row)
{
    if (!upitaj(s_, this))
        return;
    deleteInternalNote(s_, number(row));
    refill(ui::ListStand::Document, number(row));
}

void Ifakt::printDocument(const QVariantMap &row)
{
    const PrintData data = internalNotePrint(s_.db(), number(row));
    print::preview(u"interna"_s, data.rows, data.over(s_.m), this);
}

void Ifakt::receipt(ReceiptPrice price, const QString &screen)
{
    const std::optional<QVariantMap> row = currentRow();
    if (!row)
        return;
    const QString brdok = number(*row);
    QSqlQuery h = s_.db().exec(u"SELECT datum, kupdob, euro, magacin FROM zagifak WHERE brdok = ?"_s, {brdok});
    if (!h.next())
        return;
    const Decimal euro = Decimal::fromVariant(h.value(2));
    s_.m.brdok = core::formdok(brdok, 9);
    s_.m.magacin = core::formdok(h.value(3).toString(), 5);
    s_.m.sifkupdob = core::formdok(h.value(1).toString(), 7);
    s_.m.tipfak = 0;
    s_.scratch->exec(u"DELETE FROM pfakstav"_s);
    QSqlQuery q = s_.db().exec(u"SELECT l.sifrob, l.kolicina, l.ncena, l.euro, l.pcena, l.rabat, l.stopa, r.sifra2, r.naziv "
                               "FROM ifakstav l LEFT JOIN roba r ON r.sifrob = l.sifrob WHERE l.brdok = ? ORDER BY l.id"_s,
                               {brdok});
    int rb = 0;
    while (q.next()) {
        const Decimal kolicina = Decimal::fromVariant(q.value(1));
        const Decimal hundred(100);
        const Decimal pcena = price == ReceiptPrice::Retail
                                  ? (Decimal::fromVariant(q.value(2)) * Decimal::fromVariant(q.value(3))
                                     * (hundred + s_.m.malomar) / hundred * (hundred + s_.m.malopor) / hundred)
                                        .rounded(0)
                                  : discounted(Decimal::fromVariant(q.value(4)), Decimal::fromVariant(q.value(5)))
                                        * (hundred + Decimal::fromVariant(q.value(6))) / hundred * euro;
        s_.scratch->exec(u"INSERT INTO pfakstav (rb, brdok, datum, sifrob, sifrar, naziv, kolicina, pcena, pvrednost) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         {++rb, brdok, h.value(0), q.value(7).toString().trimmed(), q.value(0).toString().trimmed(),
                          q.value(8).toString().trimmed(), kolicina.toVariant(3), pcena.rounded(6).toVariant(6),
                          (kolicina * pcena).rounded(6).toVariant(6)});
    }
    programForms().open(screen, s_, this);
}

std::optional<qint64> Ifakt::findDocument()
{
    s_.m.brdok = Publics::blanks(9);
    nadji(s_, this);
    if (s_.m.brdok.trimmed().isEmpty())
        return std::nullopt;
    return data::seekTag(s_.db(), kHeaders, u"brdok"_s, s_.m.brdok.trimmed());
}

}  // namespace lagerko
