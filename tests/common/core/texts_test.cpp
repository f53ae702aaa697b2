/*
 * Checks three text helpers: formsif gives the number that follows a given one, formdok fits a
 * document mark to a width, and slovima spells an amount in words with the hundredths as a
 * fraction. The expected texts are compared character by character, so the spaces in the tables
 * matter.
 */
#include "common/core/apperror.h"
#include "common/core/texts.h"

#include <gtest/gtest.h>

using core::Decimal;
using core::Spelling;

namespace {

// Parses an amount written in a test and reports it as a failure if it is not a number.
Decimal d(const char *s)
{
    bool ok = false;
    const Decimal v = Decimal::fromString(QString::fromLatin1(s), &ok);
    EXPECT_TRUE(ok) << s;
    return v;
}

// The expected words hold letters such as č and š, which take two bytes in UTF-8; fromLatin1 would
// turn each into two characters.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

}  // namespace

TEST(Texts, FormsifAndFormdok)
{
    struct Case { const char *in; int width; const char *out; };
    // The digits at the start, after any spaces, are read as a number and one is added: 12A7 gives
    // 12, then 0013 at width 4. Text that does not start with a digit counts as 0, so abc and -5
    // both give 000001. The width is only a minimum: 999999 grows to seven digits, and twenty
    // nines do not overflow.
    const Case formsif[] = {
        {"000123", 6, "000124"}, {"", 6, "000001"},     {"999999", 6, "1000000"},
        {"000999", 6, "001000"}, {"abc", 6, "000001"},  {"  41", 6, "000042"},
        {"12A7", 4, "0013"},     {"-5", 6, "000001"},   {"99999999999999999999", 3, "100000000000000000000"},
    };
    for (const Case &c : formsif)
        EXPECT_EQ(core::formsif(QString::fromLatin1(c.in), c.width), QString::fromLatin1(c.out)) << c.in;

    // Spaces at both ends are removed first, then the text is filled with spaces up to the width.
    // A longer text is not cut: DUGACAK-TEKST stays whole at width 5.
    const Case formdok[] = {
        {"KAD-12", 10, "KAD-12    "}, {"  FAR-000012 ", 10, "FAR-000012"},
        {"DUGACAK-TEKST", 5, "DUGACAK-TEKST"}, {"", 3, "   "},
    };
    for (const Case &c : formdok)
        EXPECT_EQ(core::formdok(QString::fromLatin1(c.in), c.width), QString::fromLatin1(c.out)) << c.in;
}

TEST(Texts, SlovimaSpellsAmounts)
{
    struct Case { const char *amount; const char *words; };
    // The pattern is a space, the words run together, then " i " and two digits over 100. A group
    // of three zeros adds no word, so 1000001 is jedanmilionjedan, and an amount below one leaves
    // two spaces where its words would be.
    const Case cases[] = {
        // The worked table of the trade program.
        {"1", " jedan i 00/100"},
        {"11", " jedanaest i 00/100"},
        {"21", " dvadesetjedan i 00/100"},
        {"45", " četrdesetpet i 00/100"},
        {"100", " sto i 00/100"},
        {"245", " dvestotinečetrdesetpet i 00/100"},
        {"500", " petstotina i 00/100"},
        {"1000", " jednahiljada i 00/100"},
        {"2002", " dvehiljadedva i 00/100"},
        {"5000", " pethiljada i 00/100"},
        {"11000", " jedanaesthiljada i 00/100"},
        {"22000", " dvadesetdvehiljade i 00/100"},
        {"1000000", " jedanmilion i 00/100"},
        {"2000000", " dvamiliona i 00/100"},
        {"11000000", " jedanaestmilion i 00/100"},
        {"12000000", " dvanaestmiliona i 00/100"},
        {"21000000", " dvadesetjedanmilion i 00/100"},
        {"1000000000", " jednamilijarda i 00/100"},
        {"2000000000", " dvemilijarde i 00/100"},
        {"5000000000", " petmilijardi i 00/100"},
        {"11000000000", " jedanaestmilijarda i 00/100"},
        {"1000000000000", " jedanhiljadamilijardi i 00/100"},
        {"1234567.89", " jedanmiliondvestotinetridesetčetirihiljadepetstotinašezdesetsedam i 89/100"},
        // Zero, fractions and empty groups.
        {"0", "nula"},
        {"0.50", "  i 50/100"},
        {"1000001", " jedanmilionjedan i 00/100"},
        {"12.05", " dvanaest i 05/100"},
        {"2000000000000", " dvahiljademilijardi i 00/100"},
        {"14000", " četrnaesthiljada i 00/100"},
        {"613", " šeststotinatrinaest i 00/100"},
        {"999999999999999.99", " devetstotinadevedesetdevethiljadadevetstotinadevedesetdevetmilijardi"
                               "devetstotinadevedesetdevetmilionadevetstotinadevedesetdevethiljada"
                               "devetstotinadevedesetdevet i 99/100"},
        // Rounding to hundredths, with the carry into the integer part.
        {"12.344", " dvanaest i 34/100"},
        {"12.345", " dvanaest i 35/100"},
        {"0.995", " jedan i 00/100"},
        {"1999.999", " dvehiljade i 00/100"},
        {"0.004", "  i 00/100"},
        // Negative amounts: the words of the size after "minus".
        {"-245.50", " minus dvestotinečetrdesetpet i 50/100"},
        {"-0.50", " minus  i 50/100"},
        {"-0.004", "  i 00/100"},
    };
    // Only an exact zero is nula: 0.004 rounds to nothing but still gets the fraction form. The
    // sign is judged after rounding, so -0.004 has no minus while -0.50 keeps it.
    for (const Case &c : cases)
        EXPECT_EQ(core::slovima(d(c.amount)), u8(c.words)) << c.amount;
}

TEST(Texts, SlovimaPlainSpellingOfTheWorkshop)
{
    struct Case { const char *amount; const char *words; };
    // The plain spelling uses unaccented letters, as in cetrnaesthiljada for 14000, where the
    // default one writes četrnaesthiljada. That is why fromLatin1 is enough for these words.
    const Case cases[] = {
        {"200", " dvestotine i 00/100"},
        {"2000", " dvehiljade i 00/100"},
        {"14000", " cetrnaesthiljada i 00/100"},
        {"21000", " dvadesetjednahiljada i 00/100"},
        {"1000005", " jedanmilionpet i 00/100"},
        {"1234.56", " jednahiljadadvestotinetridesetcetiri i 56/100"},
        {"5302417.30", " petmilionatristotinedvehiljadecetiristotinesedamnaest i 30/100"},
        {"6918.07", " sesthiljadadevetstotinaosamnaest i 07/100"},
        {"46.645", " cetrdesetsest i 65/100"},
        {"0", "nula"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(core::slovima(d(c.amount), Spelling::Plain), QString::fromLatin1(c.words)) << c.amount;
}

TEST(Texts, SlovimaRefusesMoreThanFifteenDigits)
{
    EXPECT_THROW(core::slovima(d("1000000000000000")), core::AppError);
    // The limit holds for the rounded amount: this one has fifteen digits before the point, but
    // rounds to 1000000000000000.00, which has sixteen. 999999999999999.99 in the table above
    // still passes.
    EXPECT_THROW(core::slovima(d("-999999999999999.995")), core::AppError);
}
