#include "lagerko/forms/sales/ifakt.h"

#include "common/core/texts.h"
#include "common/data/seek.h"
#include "common/print/printing.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/core/programforms.h"
#include "lagerko/forms/sales/uiifak.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/sales/handoverlines.h"
#include "lagerko/proc/sales/invoicelines.h"
#include "lagerko/proc/sales/invoiceprints.h"
#include "lagerko/proc/sales/lineexport.h"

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
    // buttons made hidden: nothing shows them
    addButton(u"Kasa blok"_s, true, [this] { receipt(ReceiptPrice::Retail, u"fiskal"_s); })->hide();
    addButton(u"Gotovinski racun kasa"_s, true, [this] { receipt(ReceiptPrice::Till, u"gotovina"_s); })->hide();
    addButton(u"Stampanje gotovinskog racuna"_s, true, [this] {
        if (const std::optional<QVariantMap> row = currentRow()) {
            const PrintData data = internalNoteCashReceiptPrint(s_.db(), number(*row));
            print::preview(u"gfakture"_s, data.rows, data.over(s_.m), this);
        }
    })->hide();
    addButton(u"Export u excel"_s, true, [this] {
        if (const std::optional<QVariantMap> row = currentRow()) {
            const QString file = exportInternalNoteLines(s_, number(*row));
            if (!file.isEmpty())
                poruka(s_, u"Stavke su upisane u "_s + file);
        }
    })->hide();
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
    const std::optional<HandOverDocument> doc = internalNoteHandOver(s_.db(), number(*row));
    if (!doc)
        return;
    s_.m.brdok = core::formdok(doc->brdok, 9);
    s_.m.magacin = core::formdok(doc->magacin, 5);
    s_.m.sifkupdob = core::formdok(doc->kupdob, 7);
    s_.m.tipfak = 0;
    fillReceiptBuffer(*s_.scratch, *doc, receiptLines(*doc, price, {s_.m.malomar, s_.m.malopor}));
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
