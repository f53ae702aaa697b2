/*
 * Builds a workbook with libxlsxwriter in a temporary folder, then copies the finished file to its
 * target. Columns are set up first, with a format and a starting width each; the rows are written
 * next and widen the columns as they go. Closing the workbook produces the file, which is read
 * back and saved through QSaveFile. An error at any stage throws before the target is replaced,
 * and the temporary folder goes away with its object.
 */
#include "common/exchange/spreadsheet.h"

#include "common/core/apperror.h"
#include "common/core/dates.h"
#include "common/core/decimal.h"
#include "common/exchange/filenames.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace exchange {
namespace {

// Covers the error paths: when an exception leaves the block, the workbook is still closed and its
// memory freed. Its result is ignored there, since an error is already under way.
struct WorkbookCloser {
    void operator()(lxw_workbook *wb) const { workbook_close(wb); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookCloser>;

// 2 gives "0.00"; 0 or less gives "0".
QString numberFormat(int decimals)
{
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
}

// Turns a library error code into an exception that names the target, not the temporary file the
// user never sees.
void check(lxw_error e, const QString &target)
{
    if (e != LXW_NO_ERROR)
        throw core::AppError(QStringLiteral("Tabela %1 se ne moze napraviti: %2")
                                 .arg(QDir::toNativeSeparators(target), QString::fromLatin1(lxw_strerror(e))));
}

}  // namespace

QString writeSpreadsheet(const QString &folder, const QString &baseName, const QList<SheetColumn> &columns,
                         const QList<QVariantList> &rows)
{
    const QString fileName = baseName + QStringLiteral(".xlsx");
    // Comes first because it throws for an unsafe name, before anything is created.
    const QString target = exchangePath(folder, fileName);
    if (columns.isEmpty())
        throw core::AppError(QStringLiteral("Tabela %1 bez kolona").arg(fileName));

    // Declared outside the block of the workbook, so the workbook is closed before this folder is
    // removed.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw core::AppError(QStringLiteral("Privremeni folder se ne moze napraviti: %1").arg(dir.errorString()));
    const QString built = dir.filePath(fileName);
    {
        lxw_workbook_options options{};
        const QByteArray tmp = QDir::toNativeSeparators(dir.path()).toUtf8();
        // Makes the library keep its own work files in the same folder, so they are removed with
        // it.
        options.tmpdir = const_cast<char *>(tmp.constData());
        Workbook wb(workbook_new_opt(QDir::toNativeSeparators(built).toUtf8().constData(), &options));
        if (!wb)
            throw core::AppError(QStringLiteral("Tabela %1 se ne moze napraviti").arg(QDir::toNativeSeparators(target)));
        // A sheet name may have at most 31 characters, so a longer base name is cut for the sheet
        // only; the file keeps the full name.
        lxw_worksheet *sheet = workbook_add_worksheet(wb.get(), baseName.left(31).toUtf8().constData());
        if (!sheet)
            throw core::AppError(QStringLiteral("Tabela %1 se ne moze napraviti").arg(QDir::toNativeSeparators(target)));
        // Formats belong to the workbook and are freed when it closes. They must not be deleted
        // here.
        lxw_format *header = workbook_add_format(wb.get());
        format_set_bold(header);
        lxw_format *date = workbook_add_format(wb.get());
        format_set_num_format(date, "dd.mm.yyyy");
        // Both lists run parallel to the columns. A text column has a null format, and each width
        // starts at the length of the header.
        QList<lxw_format *> formats;
        QList<int> widths;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const SheetColumn &col = columns[c];
            lxw_format *f = nullptr;
            if (col.type == SheetColumn::Type::Number) {
                f = workbook_add_format(wb.get());
                format_set_num_format(f, numberFormat(col.decimals).toLatin1().constData());
            } else if (col.type == SheetColumn::Type::Date) {
                f = date;
            }
            formats << f;
            widths << int(col.name.size());
            check(worksheet_write_string(sheet, 0, lxw_col_t(c), col.name.toUtf8().constData(), header), target);
        }

        lxw_row_t r = 0;
        for (const QVariantList &row : rows) {
            // Row 0 holds the headers, so the first record goes to row 1.
            ++r;
            // Checked before the cells are read, because row[c] below relies on equal lengths.
            if (row.size() != columns.size())
                throw core::AppError(
                    QStringLiteral("Red ima %1 vrednosti, a tabela %2 kolona").arg(row.size()).arg(columns.size()));
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const SheetColumn &col = columns[c];
                const QVariant &v = row[c];
                if (v.isNull() || !v.isValid())
                    continue;
                const auto cell = lxw_col_t(c);
                QString shown;
                switch (col.type) {
                case SheetColumn::Type::Text:
                    shown = v.toString();
                    check(worksheet_write_string(sheet, r, cell, shown.toUtf8().constData(), nullptr), target);
                    break;
                case SheetColumn::Type::Number: {
                    bool ok = false;
                    const core::Decimal n = core::Decimal::fromVariant(v, &ok);
                    if (!ok)
                        throw core::AppError(QStringLiteral("Kolona %1 nije broj: %2").arg(col.name, v.toString()));
                    // The number is rounded as a decimal and only then becomes a double, so the
                    // cell holds the rounded value itself and not just a rounded display: 2.347 at
                    // two decimals is stored as 2.35.
                    shown = n.toString(col.decimals);
                    check(worksheet_write_number(sheet, r, cell, shown.toDouble(), formats[c]), target);
                    break;
                }
                case SheetColumn::Type::Date: {
                    const QDate d = v.toDate();
                    if (!d.isValid())
                        throw core::AppError(QStringLiteral("Kolona %1 nije datum: %2").arg(col.name, v.toString()));
                    shown = core::toScreen(d);
                    // Such a date is written as text in the same day-first form. The break leaves
                    // only the switch, so its width still counts below.
                    if (d.year() < 1900 || d.year() > 9999) {  // no date a spreadsheet can hold
                        check(worksheet_write_string(sheet, r, cell, shown.toUtf8().constData(), nullptr), target);
                        break;
                    }
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    check(worksheet_write_datetime(sheet, r, cell, &dt, formats[c]), target);
                    break;
                }
                }
                // Measures the text as shown, so the column fits its longest value; skipped nulls
                // do not count.
                widths[c] = std::max(widths[c], int(shown.size()));
            }
        }
        // Widths are capped at 60 characters plus 2 of margin: a longest value of 10 gives 12, one
        // of 80 gives 62.
        for (qsizetype c = 0; c < columns.size(); ++c)
            check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widths[c], 60) + 2, nullptr), target);
        // The file is written at this point, so disk errors show up in this result. release()
        // gives up ownership first; otherwise WorkbookCloser would close the same workbook a
        // second time.
        check(workbook_close(wb.release()), target);
    }

    QFile file(built);
    if (!file.open(QIODevice::ReadOnly))
        throw core::AppError(QStringLiteral("Tabela se ne moze procitati: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    // Writes beside the target and renames on commit. Without a successful commit, an existing
    // file stays as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw core::AppError(QStringLiteral("Datoteka %1 se ne moze upisati: %2").arg(target, out.errorString()));
    return target;
}

}  // namespace exchange
