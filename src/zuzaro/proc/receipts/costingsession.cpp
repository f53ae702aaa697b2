/*
 * Carries one costing from opening to closing while its lines sit in a memory buffer. Opening
 * either fills in defaults for a new costing or takes the edit claim, loads the stored one and
 * fills the buffer. Header edits then go into costing_ and line edits into lines_, so the buffer,
 * not costing_.lines, holds the current lines. Saving joins the two in a copy, hands it to
 * saveCosting and turns the result into an outcome for the user. Closing lets go of the claim.
 */
#include "zuzaro/proc/receipts/costingsession.h"

#include "common/data/fieldmap.h"
#include "common/trade/costing.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

const data::FieldMap<CostingHeader> kHeader{
    {u"brdok"_s, &CostingHeader::brdok},         {u"magacin"_s, &CostingHeader::magacin},
    {u"datum"_s, &CostingHeader::datum},         {u"valuta"_s, &CostingHeader::valuta},
    {u"kupdob"_s, &CostingHeader::kupdob},       {u"nazdob"_s, &CostingHeader::nazdob},
    {u"adresa"_s, &CostingHeader::adresa},       {u"mesto"_s, &CostingHeader::mesto},
    {u"euro"_s, &CostingHeader::euro, 2},        {u"zavisni"_s, &CostingHeader::zavisni, 2},
    {u"danska"_s, &CostingHeader::danska, 2},    {u"banka"_s, &CostingHeader::banka, 2},
    {u"dobavljac"_s, &CostingHeader::dobavljac, 2},
};

const data::FieldMap<CostingLine> kLine{
    {u"rb"_s, &CostingLine::rb},             {u"sifrob"_s, &CostingLine::sifrob},
    {u"naziv"_s, &CostingLine::naziv},       {u"jm"_s, &CostingLine::jm},
    {u"kolicina"_s, &CostingLine::kolicina}, {u"ceneur"_s, &CostingLine::ceneur},
    {u"ncena"_s, &CostingLine::ncena},       {u"rabat"_s, &CostingLine::rabat},
    {u"marza"_s, &CostingLine::marza},       {u"pcena"_s, &CostingLine::pcena},
    {u"tarifa"_s, &CostingLine::tarifa},     {u"stopa"_s, &CostingLine::stopa},
    {u"porez"_s, &CostingLine::porez},
};

// The numbers typed for a line. The texts and the tax rate are not in this map; writeLine takes
// those from the typed values itself.
const data::FieldMap<LinePrices> kPrices{
    {u"ceneur"_s, &LinePrices::ceneur}, {u"kolicina"_s, &LinePrices::kolicina},
    {u"ncena"_s, &LinePrices::ncena},   {u"rabat"_s, &LinePrices::rabat},
    {u"marza"_s, &LinePrices::marza},   {u"pcena"_s, &LinePrices::pcena},
};

}  // namespace

QVariantMap costingLineRow(const CostingLine &l)
{
    return kLine.values(l);
}

// A number made of blanks counts as none. isNew_ is settled here and stays so: typing a number
// into a new costing does not turn it into a stored one.
CostingSession::CostingSession(Session &s, const QString &magacin, const QString &brdok)
    : s_(s), magacin_(magacin.trimmed()), brdok_(brdok.trimmed()), isNew_(brdok.trimmed().isEmpty()),
      lines_(costingLineRow)
{
}

Decimal CostingSession::ratio() const
{
    return trade::dependentCostCoefficient(header().danska, header().zavisni);
}

QHash<QString, Decimal> CostingSession::totals() const
{
    const CostingTotals t = costingTotals(lines_.lines());
    return {{u"snvre"_s, t.snvre}, {u"srab"_s, t.srab}, {u"spvre"_s, t.spvre}, {u"smar"_s, t.smar}};
}

QVariantMap CostingSession::headerValues() const
{
    QVariantMap v = kHeader.values(header());
    const CostingPayments &p = payments_;
    // kHeader does not name these figures, so they are shown with the header but not taken back
    // from it by takeHeaderValues.
    v.insert({{u"placenobanci"_s, QVariant::fromValue(p.placenoBanci)},
              {u"razlikabanci"_s, QVariant::fromValue(p.razlikaBanci)},
              {u"placenokomitentu"_s, QVariant::fromValue(p.placenoKomitentu)},
              {u"razlikakomitentu"_s, QVariant::fromValue(p.razlikaKomitentu)},
              {u"razlika"_s, QVariant::fromValue(p.razlika)}});
    return v;
}

void CostingSession::takeHeaderValues(const QVariantMap &values)
{
    QVariantMap v = values;
    v.remove(u"magacin"_s);  // the warehouse box sets it as it is left
    // A stored costing keeps its number because saveCosting finds the row by magacin and brdok; a
    // changed one would miss the row or meet another costing.
    if (!isNew_)
        v.remove(u"brdok"_s);
    kHeader.assign(header(), v);
    header().brdok = header().brdok.trimmed().toUpper();
}

QVariantMap CostingSession::lineValues(int i)
{
    return costingLineRow(lines_.lines().at(i));
}

data::Outcome CostingSession::writeLine(const QVariantMap &typed, int &at)
{
    // Stays -1 when there is no article code. That case also returns done, so the caller can tell
    // by `at` alone that no line was written.
    at = -1;
    const QString sifrob = typed.value(u"sifrob"_s).toString().trimmed();
    if (sifrob.isEmpty())
        return data::Outcome::done();
    LinePrices p;
    kPrices.assign(p, typed);
    at = lines_.commit(costingLine(sifrob, typed.value(u"naziv"_s).toString(), typed.value(u"jm"_s).toString(),
                                   typed.value(u"tarifa"_s).toString(),
                                   Decimal::fromVariant(typed.value(u"stopa"_s)), p));
    markLinesChanged();
    return data::Outcome::done();
}

data::Outcome CostingSession::openDocument()
{
    if (isNew_) {
        CostingHeader &h = header();
        h.magacin = magacin_.isEmpty() ? u"01"_s : magacin_;
        h.datum = h.valuta = QDate::currentDate();
        h.euro = s_.m.kurs;
        lines_.load({});
        payments_ = paymentFigures({}, {}, {}, {});
        uvecanje_ = {};
        return data::Outcome::done();
    }
    // Claimed before the load, so the values read are those that stand while the claim is held.
    claim_ = trade::EditClaim::take(s_, u"zagkalk"_s, magacin_, brdok_);
    if (!claim_)
        return data::Outcome::givenUp();  // told who holds it
    std::optional<Costing> c = loadCosting(s_.trade(), magacin_, brdok_);
    if (!c)
        return data::Outcome::refused(u"Kalkulacija %1 nije nadjena"_s.arg(brdok_), u"Poruka!!!!"_s);
    if (const QString refusal = costingRefusal(c->header.zakljucan, c->header.knjizen); !refusal.isEmpty())
        return data::Outcome::refused(refusal, u"Poruka!!!!"_s);
    // From here header() gives the stored values; the payments and the ratio below read it, so
    // they must come after this move.
    costing_ = std::move(*c);
    lines_.load(costing_.lines);
    payments_ = costingPayments(s_.service(), brdok_, header().banka, header().dobavljac);
    uvecanje_ = ratio();
    return data::Outcome::done();
}

data::Outcome CostingSession::saveDocument()
{
    if (header().brdok.trimmed().isEmpty())
        return data::Outcome::refused(u"Unesite broj kalkulacije!"_s, u"Poruka!!!!"_s);
    // A copy, so a refused save leaves costing_ as it was and the entry can go on.
    Costing c = costing_;
    c.lines = lines_.lines();
    switch (saveCosting(s_, c, isNew_)) {
    case CostingWrite::Written:
        return data::Outcome::done();
    case CostingWrite::NumberTaken:
        return data::Outcome::refused(costingNumberTakenText(), u"Poruka!!!!"_s);
    case CostingWrite::Refused:
        // The flags are read again here, because saveCosting returns just the kind of refusal and
        // not which flag caused it.
        return data::Outcome::refused(storedCostingRefusal(s_.trade(), header().magacin, header().brdok),
                                      u"Poruka!!!!"_s);
    case CostingWrite::NotFound:
        return data::Outcome::refused(u"Kalkulacija %1 nije nadjena"_s.arg(header().brdok), u"Poruka!!!!"_s);
    case CostingWrite::NotWritten:
        break;
    }
    return data::Outcome::givenUp();
}

void CostingSession::closeDocument(bool)
{
    // There is no claim for a new costing, nor when taking it failed.
    if (claim_)
        claim_->release();  // a refused release ends at this workstation's next start
    claim_.reset();
}

}  // namespace zuzaro
