/*
 * Translates between a form's field-name maps and an issue correction entry. Header and line
 * values are read out as maps; typed values are trimmed, converted and passed to the entry, which
 * does the writing. The factory hands the session a callable that opens the entry, and the header
 * and total methods do nothing or return empty while there is no entry.
 */
#include "lagerko/proc/corrections/issuecorrectionsession.h"

#include "lagerko/proc/sales/salessessions.h"

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

// Only these header fields can be set from the form. The others, such as radnik, razduz and euro,
// keep what the entry holds and are saved unchanged.
const data::FieldMap<IssueHeader> kHeaderBoxes{
    {u"magacin"_s, &IssueHeader::magacin}, {u"datum"_s, &IssueHeader::datum},   {u"kupdob"_s, &IssueHeader::kupdob},
    {u"obrpor"_s, &IssueHeader::obrpor},   {u"rokpla"_s, &IssueHeader::rokpla}, {u"otprema"_s, &IssueHeader::otprema},
    {u"krr"_s, &IssueHeader::krr},
};

}  // namespace

template <>
QVariantMap PostedLines<IssueCorrectionEntry>::row(int i) const
{
    return goodsLineRow(entry_->lines().at(i));
}

QHash<QString, Decimal> IssueCorrectionSession::totals() const
{
    if (!entry())
        return {};
    const LineTotals t = entry()->totals();
    return {{u"nabavna"_s, t.nabavna}, {u"rabat"_s, t.rabat}, {u"marza"_s, t.marza}, {u"prodajna"_s, t.prodajna},
            {u"porez"_s, t.porez}};
}

QVariantMap IssueCorrectionSession::headerValues() const
{
    if (!entry())
        return {};
    const IssueHeader &h = entry()->header();
    QVariantMap v = kHeaderBoxes.values(h);
    v[u"brdok"_s] = h.brdok;
    v[u"rokpla"_s] = QVariant::fromValue(Decimal(h.rokpla));
    return v;
}

void IssueCorrectionSession::takeHeaderValues(const QVariantMap &values)
{
    if (!entry())
        return;
    QVariantMap v = values;
    v.remove(u"brdok"_s);
    // The boxes carry the days as a Decimal while the header's member is an int, so the value is
    // converted before the map is assigned.
    if (v.contains(u"rokpla"_s))
        v[u"rokpla"_s] = int(Decimal::fromVariant(v.value(u"rokpla"_s)).toLongLong());
    for (const QString &code : {u"magacin"_s, u"kupdob"_s})
        if (v.contains(code))
            v[code] = v.value(code).toString().trimmed();
    if (v.contains(u"obrpor"_s))
        v[u"obrpor"_s] = v.value(u"obrpor"_s).toString().trimmed().toUpper();
    // toInt also gives 0 for empty or non-numeric text, so those become 1 as well.
    if (v.contains(u"otprema"_s) && v.value(u"otprema"_s).toInt() == 0)  // "Licno" unless the other was chosen
        v[u"otprema"_s] = 1;
    kHeaderBoxes.assign(entry()->header(), v);
}

QVariantMap IssueCorrectionSession::lineValues(int i)
{
    const InvoiceLine &l = entry()->lines().at(i);
    QVariantMap v = goodsLineBoxes().values(l);
    for (const QString &text : {u"sifrob"_s, u"naziv"_s, u"jm"_s, u"tarifa"_s})
        v[text] = v.value(text).toString().trimmed();
    // the stock and packing are the article's, found again when its code is left
    for (const QString &shown : {u"lager"_s, u"paketi"_s, u"ambkol"_s})
        v[shown] = QVariant::fromValue(Decimal());
    v[u"ncena"_s] = QVariant::fromValue(l.ncena);
    return v;
}

data::Outcome IssueCorrectionSession::writeLine(const QVariantMap &values, int &at)
{
    // Stays -1 on each way out except success, so the caller can tell that no line was written.
    at = -1;
    const int target = lines().target();
    LineInput in;
    goodsLineInput().assign(in, values);
    in.sifrob = in.sifrob.trimmed();
    in.tarifa = in.tarifa.trimmed();
    if (values.contains(u"cenasapor"_s))
        in.cenasapor = Decimal::fromVariant(values.value(u"cenasapor"_s));
    // Only a zero quantity is given up; a negative one goes on to the entry. An unset final price
    // and a zero one are treated alike.
    if (target < 0 || in.sifrob.isEmpty() || in.kolicina.isZero() || !in.cenasapor || in.cenasapor->isZero())
        return data::Outcome::givenUp();
    // no stock row is made for a warehouse that does not exist
    if (entry()->holdsStock() && !entry()->warehouseExists())
        return data::Outcome::givenUp();
    // A target equal to the number of lines means a new one: with 3 lines, 3 appends and 0 to 2
    // rewrite.
    if (!(target == lines().size() ? entry()->addLine(in) : entry()->changeLine(target, in)))
        return data::Outcome::givenUp();
    at = target;
    return data::Outcome::done();
}

std::unique_ptr<IssueCorrectionSession> issueCorrectionSession(Session &s, IssueKind kind, const QString &magacin,
                                                               const std::optional<QString> &brdok)
{
    return std::make_unique<IssueCorrectionSession>(
        [&s, kind, magacin, brdok] {
            // The kind, warehouse and number are copied into the callable, but the Session is held
            // by reference and has to outlive it.
            return !brdok ? IssueCorrectionEntry::openNew(s, kind, magacin) : IssueCorrectionEntry::openStored(s, kind, *brdok);
        },
        !brdok);
}

}  // namespace lagerko
