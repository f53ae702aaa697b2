#include "lagerko/proc/sales/fiscalreceipt.h"

#include "common/exchange/dbf.h"
#include "common/exchange/filenames.h"
#include "lagerko/proc/fiscal.h"
#include "lagerko/proc/sales/fiscalmark.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lagerko {
namespace {

const Decimal kMaxPrice = 999999;

QList<exchange::DbfField> receiptFields()
{
    using T = exchange::DbfField::Type;
    return {
        {QStringLiteral("art_id"), T::Char, 20, 0},   {QStringLiteral("tax_id"), T::Char, 1, 0},
        {QStringLiteral("plu_naziv"), T::Char, 40, 0}, {QStringLiteral("cena"), T::Numeric, 10, 2},
        {QStringLiteral("kolicina"), T::Numeric, 12, 3},
    };
}

}  // namespace

QList<FiscalRow> fiscalReceiptRows(const Receipt &r)
{
    QList<FiscalRow> rows;
    Decimal items;  // as the device adds them: the stored prices and quantities
    for (const ReceiptLine &l : r.lines()) {
        const QString tax = l.tarifa.trimmed() == u"18" ? QStringLiteral("3") : QStringLiteral("4");
        const QString name = l.naziv.left(32);
        const Decimal kolicina = l.kolicina.rounded(3);
        const Decimal price = l.pcena.rounded(2);
        QList<Decimal> prices{price};
        if (price > kMaxPrice) {
            const long long n = (price / kMaxPrice).toLongLong();
            prices = QList<Decimal>(n, kMaxPrice);
            const Decimal rest = price - kMaxPrice * Decimal(n);
            if (rest.sign() > 0)
                prices << rest;
        }
        for (const Decimal &cena : prices) {
            rows << FiscalRow{l.sifrob, tax, name, cena, kolicina};
            items += kolicina * cena;
        }
    }
    rows << FiscalRow{QStringLiteral("KRAJBONA"), QStringLiteral("1"), QStringLiteral("KRAJBONA"), 1, 0};

    const Decimal cheques = r.cheques().rounded(2);
    const Decimal card = r.card().rounded(2);
    const Decimal cash = std::max(items - (card + cheques), r.cash().rounded(2)).rounded(2);
    if (cheques.sign() > 0)
        rows << FiscalRow{QStringLiteral("PAY_1"), QStringLiteral("1"), QStringLiteral("PLATI CEKOM"), cheques, 0};
    if (card.sign() > 0)
        rows << FiscalRow{QStringLiteral("PAY_2"), QStringLiteral("1"), QStringLiteral("PLATI KARTICOM"), card, 0};
    if (cash.sign() > 0)
        rows << FiscalRow{QStringLiteral("PAY_3"), QStringLiteral("1"), QStringLiteral("PLATI GOTOVINOM"), cash, 0};
    return rows;
}

QString fiscalReceiptFileName(const QString &brdok)
{
    return QStringLiteral("ABC_") + brdok.mid(2, 4).trimmed() + QStringLiteral(".dbf");
}

void emptyDriverOutput(const QString &toFp)
{
    const QFileInfo in(toFp);
    if (!in.isDir() || in.fileName().compare(u"to_fp", Qt::CaseInsensitive) != 0)
        return;
    const QFileInfo out(in.dir().filePath(QStringLiteral("from_fp")));
    if (!out.isDir() || out.isSymLink())
        return;
    const QDir folder(out.filePath());
    for (const QFileInfo &f : folder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        // what cannot go stays; the driver's answers are not read
        if (f.isFile() && !f.isSymLink())
            QFile::remove(f.filePath());
    }
}

HandOver fiskal(Session &s, const Receipt &r, Pause &pause, const FiscalPauses &pauses)
{
    using Outcome = HandOver::Outcome;
    if (const QString why = r.problem(); !why.isEmpty())
        return HandOver::told(s.ui(), Outcome::Refused, why);
    const QString name = fiscalReceiptFileName(r.brdok());
    if (!exchange::isSafeFileName(name))
        return HandOver::told(s.ui(), Outcome::Refused,
                              QStringLiteral("Neispravan broj dokumenta za fiskalni racun: %1").arg(r.brdok()));
    const QString toFp = fiscalFolder(s);
    if (!QFileInfo(toFp).isDir())
        return HandOver::told(s.ui(), Outcome::Failed,
                              QStringLiteral("Folder fiskalnog stampaca %1 nije dostupan").arg(QDir::toNativeSeparators(toFp)));
    const QString notTaken = QStringLiteral("Fiskalni stampac jos nije preuzeo prethodni racun %1").arg(name);
    if (QFileInfo::exists(QDir(toFp).filePath(name)))
        return HandOver::told(s.ui(), Outcome::NotTaken, notTaken);

    try {
        exchange::DbfWriter table(toFp, name, receiptFields());
        for (const FiscalRow &row : fiscalReceiptRows(r))
            table.append({row.artId, row.taxId, row.pluNaziv, QVariant::fromValue(row.cena),
                          QVariant::fromValue(row.kolicina)});
        emptyDriverOutput(toFp);
        pause.wait(pauses.beforeReceipt);
        if (!table.commit(exchange::Existing::Keep))
            return HandOver::told(s.ui(), Outcome::NotTaken, notTaken);
    } catch (const core::AppError &e) {
        return HandOver::told(s.ui(), Outcome::Failed,
                              QStringLiteral("Fiskalni racun nije predat stampacu.\n%1").arg(e.message()));
    }

    HandOver done{Outcome::Done, {}, false};
    if (r.kind() == FiscalDocument::None)
        return done;
    const FiscalMark mark = markFiscalised(s, r.kind(), r.magacin(), r.brdok(), true);
    done.marked = mark == FiscalMark::Marked;
    if (mark == FiscalMark::NotWritten) {
        done.message = QStringLiteral("Racun je predat fiskalnom stampacu, ali faktura nije oznacena kao fiskalizovana");
        s.ui().message(QStringLiteral("Upozorenje"), done.message);
    }
    return done;
}

}  // namespace lagerko
