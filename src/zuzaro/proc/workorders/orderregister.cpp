/*
 * Reads the work orders in nalozi for the register, whole or a page at a time, and finds single
 * orders by their number or invoice. The count, the page and the place of an order build their
 * condition with the same helper, so the three agree as long as the caller passes them the same
 * filter, and the same tag to page and place. Nothing is remembered between calls. The one write
 * is the mark in oznaka, read and stored again inside one unit of the service database.
 */
#include "zuzaro/proc/workorders/orderregister.h"

#include "common/data/dialect.h"
#include "common/data/registertable.h"
#include "zuzaro/proc/core/unitofwork.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zuzaro {

using namespace Qt::StringLiterals;

const QList<RegisterColumnName> &orderRegisterColumns()
{
    // These names go into the SELECT of readRegister as well as to the caller, so each one has to
    // be a column of nalozi; one that is not would break the whole read.
    static const QList<RegisterColumnName> columns{
        {u"broj"_s, u"Broj"_s},          {u"stampan"_s, u"ST"_s},
        {u"faktura"_s, u"Faktura"_s},    {u"racun"_s, u"Racun"_s},
        {u"datum"_s, u"Datum"_s},        {u"vreme"_s, u"Vreme"_s},
        {u"tip"_s, u"Tip"_s},            {u"ukupno"_s, u"Ukupno"_s},
        {u"imevlas"_s, u"Vlasnik"_s},    {u"registra"_s, u"Reg.ozn."_s},
        {u"sasija"_s, u"Br. sasije"_s},  {u"doterao"_s, u"Doterao"_s},
        {u"tel1"_s, u"Tel1"_s},          {u"tel2"_s, u"Tel2"_s},
        {u"datodl"_s, u"Datum odlaska"_s}, {u"vreodl"_s, u"Vreme odlaska"_s},
    };
    return columns;
}

int toggledMark(int zavrsen, int oznaka)
{
    // From (1, 0) comes 1, from (1, 1) comes 0, and an unfinished order gives 0 whatever its mark
    // was, so (0, 1) loses it.
    return zavrsen == 1 && oznaka != 1 ? 1 : 0;
}

namespace {

// The condition of the owner filter, its value bound.
QString filtered(const data::Database &service, const std::optional<OwnerFilter> &filter, QVariantList &binds)
{
    // No filter gives an empty condition and adds no bind; orderRegisterPlace tells by that
    // emptiness whether its own condition starts with WHERE or AND.
    if (!filter)
        return {};
    if (filter->text.isEmpty())
        return u" WHERE 1 = 0"_s;  // an empty text is in no name
    // The text is bound and never joined into the SQL. Its bind is appended here, so callers add
    // theirs after it, in the order of the placeholders.
    binds << filter->text;
    return u" WHERE "_s + service.dialect().containsExactly(u"imevlas"_s);
}

QString ordered(const data::Database &service, const QString &tag)
{
    return service.orderBy(u"nalozi", tag);
}

QList<QVariantMap> readRegister(const data::Database &service, const QString &tag,
                                const std::optional<OwnerFilter> &filter, const QString &limit, QVariantList binds)
{
    // These four are read ahead of the register's columns and are in each row without being in the
    // column list.
    QStringList fields{u"id"_s, u"zavrsen"_s, u"oznaka"_s, u"fakturisano"_s};
    for (const RegisterColumnName &c : orderRegisterColumns())
        fields << c.field;
    // The filter's bind must come before those of LIMIT and OFFSET, because WHERE stands before
    // them in the statement.
    QVariantList all;
    const QString where = filtered(service, filter, all);
    all << binds;
    QSqlQuery q = service.exec(u"SELECT "_s + fields.join(u", "_s) + u" FROM nalozi"_s + where + u" ORDER BY "_s
                                   + ordered(service, tag) + limit,
                               all);
    const data::Table &table = service.schema().at(u"nalozi");
    // Looked up once before the loop. A field with no description in the table's schema leaves a
    // null pointer here, and its value is then read as a whole number.
    QList<const data::Field *> stored;
    for (const QString &f : fields)
        stored << table.field(f);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < fields.size(); ++i)
            row.insert(fields[i], stored[i] ? data::readValue(*stored[i], q.value(i)) : QVariant(q.value(i).toLongLong()));
        rows << row;
    }
    return rows;
}

}  // namespace

QList<QVariantMap> orderRegisterRows(const data::Database &service, const QString &tag,
                                     const std::optional<OwnerFilter> &filter)
{
    return readRegister(service, tag, filter, {}, {});
}

int orderRegisterCount(const data::Database &service, const std::optional<OwnerFilter> &filter)
{
    QVariantList binds;
    const QString where = filtered(service, filter, binds);
    return service.scalar(u"SELECT COUNT(*) FROM nalozi"_s + where, binds).toInt();
}

QList<QVariantMap> orderRegisterPage(const data::Database &service, const QString &tag,
                                     const std::optional<OwnerFilter> &filter, int from, int count)
{
    // The binds follow the placeholders, count first and then from: count 50 and from 100 give the
    // rows at places 100 to 149.
    return readRegister(service, tag, filter, u" LIMIT ? OFFSET ?"_s, {count, from});
}

std::optional<int> orderRegisterPlace(const data::Database &service, const QString &tag,
                                      const std::optional<OwnerFilter> &filter, qint64 id)
{
    QVariantList binds;
    const QString where = filtered(service, filter, binds);
    // With this tag a place is a plain count of smaller numbers; any other tag needs the rows
    // numbered in their full order, as below.
    if (tag == u"broj") {
        // the numbers are unique: the orders before it, counted on the key
        const QVariant broj = service.scalar(u"SELECT broj FROM nalozi"_s + where + (where.isEmpty() ? u" WHERE"_s : u" AND"_s)
                                                 + u" id = ?"_s,
                                             QVariantList(binds) << id);
        // Either the order is gone, the filter hides it, or it has no number, and then it has no
        // place in the register.
        if (!broj.isValid() || broj.isNull())
            return std::nullopt;
        // With 000003, 000007 and 000010 shown, order 000010 has two numbers before it and so
        // place 2, counted from 0 as orderRegisterPage counts.
        return service
            .scalar(u"SELECT COUNT(*) FROM nalozi"_s + where + (where.isEmpty() ? u" WHERE"_s : u" AND"_s) + u" broj < ?"_s,
                    QVariantList(binds) << broj)
            .toInt();
    }
    // The id comes last because its placeholder is in the outer query, after the filter's.
    binds << id;
    // The filter stands inside the subquery and the id outside it. With the id inside, only one
    // row would be left to number and every order would come out first.
    const QVariant n = service.scalar(u"SELECT n FROM (SELECT id, ROW_NUMBER() OVER (ORDER BY "_s + ordered(service, tag)
                                          + u") AS n FROM nalozi"_s + where + u") r WHERE id = ?"_s,
                                      binds);
    if (n.isNull() || !n.isValid())
        return std::nullopt;
    // ROW_NUMBER starts at 1, places start at 0.
    return n.toInt() - 1;
}

std::optional<int> toggleOrderMark(Session &s, qint64 id)
{
    std::optional<int> mark;
    writeInOneUnit(s, s.service(), [&](data::UnitOfWork &uow) {
        QSqlQuery q = uow.db().exec(u"SELECT zavrsen, oznaka FROM nalozi WHERE id = ?"_s, {id});
        if (!q.next())
            return;
        // Set only when the order was found, so an order that is gone leaves the result empty.
        mark = toggledMark(q.value(0).toInt(), q.value(1).toInt());
        uow.db().exec(u"UPDATE nalozi SET oznaka = ? WHERE id = ?"_s, {*mark, id});
    });
    return mark;
}

std::optional<qint64> findOrderByNumber(const data::Database &service, const QString &typed)
{
    // the six characters as typed: a shorter number is no order's
    static const QRegularExpression sixDigits(u"^\\d{6}$"_s);
    if (!sixDigits.match(typed).hasMatch())
        return std::nullopt;
    QSqlQuery q = service.exec(u"SELECT id FROM nalozi WHERE broj = ?"_s, {typed});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<qint64> findOrderByInvoice(const data::Database &service, const QString &typed)
{
    bool ok = false;
    const int faktura = typed.trimmed().toInt(&ok);
    // An order with no invoice has 0 in faktura (deleteOrder tests it so), and a search for 0
    // would open some order that was never invoiced. Typed 000123 is read as 123.
    if (!ok || faktura <= 0)
        return std::nullopt;
    // When several orders carry the same invoice number, the sorting by broj decides which one is
    // found.
    QSqlQuery q = service.exec(u"SELECT id FROM nalozi WHERE faktura = ? ORDER BY "_s
                                   + service.orderBy(u"nalozi", u"broj"),
                               {faktura});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

}  // namespace zuzaro
