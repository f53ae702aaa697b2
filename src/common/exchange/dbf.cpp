/*
 * Writes and reads dBase tables through shapelib, converting between typed values and the
 * fixed-width text of their fields. DbfWriter checks the field list, builds the table in a
 * temporary folder, and has append turn each row into bytes before storing it. commit then closes
 * the table and hands its bytes to writeExchangeFile, after which the writer takes no more rows.
 * readDbf goes the other way, using the type of each field to turn its text into a value.
 */
#include "common/exchange/dbf.h"

#include "common/core/apperror.h"
#include "common/core/decimal.h"
#include "common/exchange/codepage.h"
#include "common/exchange/filenames.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <shapefil.h>

namespace exchange {
namespace {

// Language driver byte of a Windows-1250 (Eastern European) table.
constexpr const char *kLanguageDriver = "LDID/200";

// Switches on the same macro as nativePath, and the two must agree: the UTF-8 hooks expect a UTF-8
// path, the default ones a path in the system's file name encoding.
SAHooks fileHooks()
{
    SAHooks hooks;
#ifdef SHPAPI_UTF8_HOOKS
    SASetupUtf8Hooks(&hooks);
#else
    SASetupDefaultHooks(&hooks);
#endif
    return hooks;
}

QByteArray nativePath(const QString &path)
{
#ifdef SHPAPI_UTF8_HOOKS
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

char typeCode(DbfField::Type t)
{
    switch (t) {
    case DbfField::Type::Char: return 'C';
    case DbfField::Type::Numeric: return 'N';
    case DbfField::Type::Date: return 'D';
    case DbfField::Type::Logical: return 'L';
    }
    return 'C';
}

// Qt's letter test also accepts letters such as "č", hence the separate ASCII limit on every
// character.
bool isFieldName(const QString &name)
{
    if (name.isEmpty() || name.size() > 10 || !(name[0].isLetter() && name[0].unicode() < 128))
        return false;
    for (const QChar c : name)
        if (c.unicode() >= 128 || !(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

QList<DbfField> checkedFields(const QList<DbfField> &in)
{
    QList<DbfField> out;
    QSet<QString> names;
    for (DbfField f : in) {
        // Capitals come before the duplicate test, so "Cena" and "CENA" in one table are refused
        // as the same name.
        f.name = f.name.toUpper();
        if (!isFieldName(f.name) || names.contains(f.name))
            throw core::AppError(QStringLiteral("Neispravno ime polja dBase tabele: %1").arg(f.name));
        names.insert(f.name);
        switch (f.type) {
        case DbfField::Type::Char:
            f.decimals = 0;
            if (f.width < 1 || f.width > 254)
                throw core::AppError(QStringLiteral("Neispravna sirina polja %1").arg(f.name));
            break;
        case DbfField::Type::Numeric:
            // Decimals need two more places, for the point and one digit before it: width 5 takes
            // at most 3 decimals ("1.234"), while width 4 with 3 decimals is refused.
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                throw core::AppError(QStringLiteral("Neispravna sirina polja %1").arg(f.name));
            break;
        case DbfField::Type::Date:
            f.width = 8;
            f.decimals = 0;
            break;
        case DbfField::Type::Logical:
            f.width = 1;
            f.decimals = 0;
            break;
        }
        out << f;
    }
    if (out.isEmpty())
        throw core::AppError(QStringLiteral("dBase tabela bez polja"));
    return out;
}

}  // namespace

// Holds the temporary folder and the open table. The destructor's body runs before the members are
// destroyed, so the table is closed before its folder is removed.
struct DbfWriter::Impl {
    QTemporaryDir dir;
    QString file;
    DBFHandle handle = nullptr;
    CodePage codePage = CodePage::windows1250();

    ~Impl() { close(); }
    // May be called again: commit closes the table early, and the destructor then finds a null
    // handle.
    void close()
    {
        if (handle)
            DBFClose(handle);
        handle = nullptr;
    }

    // Turns one value into the bytes of its field, padded with blanks to the width. A blank value
    // leaves nothing but the padding, which readDbf gives back as a null value.
    QByteArray format(const DbfField &f, const QVariant &v) const
    {
        const bool blank = v.isNull() || !v.isValid();
        QByteArray out;
        switch (f.type) {
        case DbfField::Type::Char: {
            // The bytes go to shapelib as a C string, so a NUL inside would end the text early.
            // The cut comes after encoding because the width counts bytes; Windows-1250 has one
            // byte per character, so no character is split.
            if (!blank)
                out = codePage.encode(v.toString().remove(QChar(0))).left(f.width);
            break;
        }
        case DbfField::Type::Numeric: {
            if (blank)
                break;
            bool ok = false;
            const core::Decimal n = core::Decimal::fromVariant(v, &ok);
            if (!ok)
                throw core::AppError(QStringLiteral("Polje %1 nije broj: %2").arg(f.name, v.toString()));
            // Measured before padding. In N 6,2 the value 2.5 becomes "2.50" and gets two blanks
            // in front, while -1000 becomes "-1000.00", 8 characters, and throws.
            out = n.rounded(f.decimals).toString(f.decimals).toLatin1();
            if (out.size() > f.width)
                throw core::AppError(QStringLiteral("Broj %1 ne staje u polje %2 (N %3,%4)")
                                         .arg(QString::fromLatin1(out), f.name)
                                         .arg(f.width)
                                         .arg(f.decimals));
            return out.rightJustified(f.width, ' ');
        }
        case DbfField::Type::Date: {
            if (blank)
                break;
            const QDate date = v.toDate();
            if (!date.isValid())
                throw core::AppError(QStringLiteral("Polje %1 nije datum: %2").arg(f.name, v.toString()));
            out = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            break;
        }
        case DbfField::Type::Logical:
            if (!blank)
                out = v.toBool() ? "T" : "F";
            break;
        }
        return out.leftJustified(f.width, ' ');
    }
};

// A bad field or file name throws from the initialiser list, before the table is created; d_ then
// removes its folder.
DbfWriter::DbfWriter(const QString &folder, const QString &fileName, const QList<DbfField> &fields)
    : d_(std::make_unique<Impl>()),
      fields_(checkedFields(fields)),
      folder_(folder),
      fileName_(fileName),
      target_(exchangePath(folder, fileName))
{
    if (!d_->dir.isValid())
        throw core::AppError(QStringLiteral("Privremeni folder se ne moze napraviti: %1").arg(d_->dir.errorString()));
    d_->file = d_->dir.filePath(QStringLiteral("tabela.dbf"));
    SAHooks hooks = fileHooks();
    d_->handle = DBFCreateLL(nativePath(d_->file).constData(), kLanguageDriver, &hooks);
    if (!d_->handle)
        throw core::AppError(QStringLiteral("dBase tabela se ne moze napraviti: %1").arg(d_->file));
    for (const DbfField &f : fields_) {
        // Gives the index of the new field, or -1 on failure.
        if (DBFAddNativeFieldType(d_->handle, f.name.toLatin1().constData(), typeCode(f.type), f.width, f.decimals) < 0)
            throw core::AppError(QStringLiteral("Polje %1 se ne moze dodati dBase tabeli").arg(f.name));
    }
    const QDate today = QDate::currentDate();
    // Shapelib counts the year from 1900, so 2024 is passed as 124.
    DBFSetLastModifiedDate(d_->handle, today.year() - 1900, today.month(), today.day());
}

// Defaulted here because Impl is complete only in this file, and unique_ptr needs that to delete
// it.
DbfWriter::~DbfWriter() = default;

void DbfWriter::append(const QVariantList &values)
{
    if (!d_->handle)
        throw core::AppError(QStringLiteral("dBase tabela %1 je vec zatvorena").arg(target_));
    if (values.size() != fields_.size())
        throw core::AppError(QStringLiteral("Red ima %1 vrednosti, a tabela %2 polja").arg(values.size()).arg(fields_.size()));
    // Every value is checked before the row is begun, so a refused row leaves none behind.
    QList<QByteArray> formatted;
    for (qsizetype i = 0; i < fields_.size(); ++i)
        formatted << d_->format(fields_[i], values[i]);
    // rows_ is the index of the next record as well as the count. Being equal to the number of
    // records in the table, it makes shapelib start a new record at the first field, and the other
    // fields fill the same one.
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (!DBFWriteAttributeDirectly(d_->handle, rows_, static_cast<int>(i), formatted[i].data()))
            throw core::AppError(QStringLiteral("Red se ne moze upisati u dBase tabelu %1").arg(target_));
    }
    ++rows_;
}

bool DbfWriter::commit(Existing existing)
{
    if (!d_->handle)
        throw core::AppError(QStringLiteral("dBase tabela %1 je vec zatvorena").arg(target_));
    // Must come before the file is read, since shapelib keeps the last record and the header in
    // memory until the table is closed. The writer stays closed even when the target is then
    // refused, so commit works once.
    d_->close();
    QFile built(d_->file);
    if (!built.open(QIODevice::ReadOnly))
        throw core::AppError(QStringLiteral("dBase tabela se ne moze procitati: %1").arg(built.errorString()));
    return writeExchangeFile(folder_, fileName_, built.readAll(), existing);
}

DbfTable readDbf(const QString &path)
{
    if (!QFile::exists(path))
        throw core::AppError(QStringLiteral("Nema dBase tabele %1").arg(path));
    SAHooks hooks = fileHooks();
    DBFHandle h = DBFOpenLL(nativePath(path).constData(), "rb", &hooks);
    if (!h)
        throw core::AppError(QStringLiteral("dBase tabela se ne moze otvoriti: %1").arg(path));
    const CodePage codePage = CodePage::windows1250();
    DbfTable table;
    // The handle is a plain pointer, so any error while reading has to close it before passing on.
    try {
        for (int i = 0; i < DBFGetFieldCount(h); ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            int width = 0, decimals = 0;
            DBFGetFieldInfo(h, i, name, &width, &decimals);
            DbfField f{QString::fromLatin1(name), DbfField::Type::Char, width, decimals};
            // Other native types, such as memo "M", stay Char and come back as the text in the
            // field.
            switch (DBFGetNativeFieldType(h, i)) {
            case 'N':
            case 'F': f.type = DbfField::Type::Numeric; break;
            case 'D': f.type = DbfField::Type::Date; break;
            case 'L': f.type = DbfField::Type::Logical; break;
            default: break;
            }
            table.fields << f;
        }
        for (int r = 0; r < DBFGetRecordCount(h); ++r) {
            if (DBFIsRecordDeleted(h, r))
                continue;
            QVariantList row;
            for (int i = 0; i < table.fields.size(); ++i) {
                const char *raw = DBFReadStringAttribute(h, r, i);
                // Copied at once, because shapelib returns its own buffer and reuses it on the
                // next read.
                const QByteArray text = QByteArray(raw ? raw : "").trimmed();
                const DbfField &f = table.fields[i];
                // "?" is how dBase stores a logical that was never set, so it counts as blank. A
                // blank text gives a null QString and the other types an invalid QVariant; both
                // answer true to isNull.
                if (text.isEmpty() || (f.type == DbfField::Type::Logical && text == "?")) {
                    row << (f.type == DbfField::Type::Char ? QVariant(QString()) : QVariant());
                    continue;
                }
                switch (f.type) {
                case DbfField::Type::Char: row << codePage.decode(text); break;
                case DbfField::Type::Numeric: {
                    bool ok = false;
                    const core::Decimal n = core::Decimal::fromString(QString::fromLatin1(text), &ok);
                    if (!ok)
                        throw core::AppError(QStringLiteral("Polje %1 nije broj: %2").arg(f.name, QString::fromLatin1(text)));
                    row << QVariant::fromValue(n);
                    break;
                }
                case DbfField::Type::Date:
                    row << QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
                    break;
                // T and Y in either case are true; any other letter is false.
                case DbfField::Type::Logical: row << QByteArray("TtYy").contains(text.front()); break;
                }
            }
            table.rows << row;
        }
    } catch (...) {
        DBFClose(h);
        throw;
    }
    DBFClose(h);
    return table;
}

}  // namespace exchange
