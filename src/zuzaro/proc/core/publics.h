/*
 * Keeps the state that forms, procedures and prints share, as one struct generated from a single
 * list. Each X line in ZUZARO_PUBLICS gives a type, a name and an initial value; the struct
 * expands the list into data members, and publics.cpp hands the same list to the macro for the
 * lookups by name. C++ code reads and writes the members directly, as in s.m.magacin, while print
 * layouts ask for them by text. A Session holds one Publics, so a value set by one procedure stays
 * there for the next one until something assigns it again.
 */
#pragma once

#include "common/core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

namespace zuzaro {

using core::Decimal;

// The workshop's public variables: every value that passes between forms,
// procedures and print layouts, in families. Names are those of the m.
// variables without "m." ("do" is do_, a keyword); initial values are those
// of a fresh start. One member a line:
//   X(type, name, initial value)
#define ZUZARO_PUBLICS(X)                                                \
    /* logged-in user (the login also keeps it apart in Session::user) */ \
    /* and the worker last picked */                                      \
    X(int, prio, 0)                                                       \
    X(QString, radnik, blanks(4))                                         \
    X(QString, korisnik, blanks(20))                                      \
    X(QString, imerad, blanks(25))                                        \
    X(QString, prezrad, blanks(25))                                       \
    X(Decimal, radproc, 0)                                                \
    /* partner */                                                         \
    X(QString, sifkupdob, blanks(7))                                      \
    X(QString, nazkupdob, blanks(30))                                     \
    X(QString, adrkupdob, blanks(30))                                     \
    X(QString, telkupdob, blanks(20))                                     \
    X(QString, tel2kupdob, blanks(20))                                    \
    X(QString, zirkupdob, blanks(25))                                     \
    X(QString, pibkupdob, blanks(15))                                     \
    X(QString, matkupdob, blanks(15))                                     \
    X(QString, meskupdob, {})                                             \
    X(QString, nazkupdob1, {})                                            \
    X(QString, jmbgkup, {})                                               \
    /* own company, from zuzaro!parame */                                 \
    X(QString, firma, {})                                                 \
    X(QString, adresa, {})                                                \
    X(QString, mesto, {})                                                 \
    X(QString, telefon1, {})                                              \
    X(QString, telefon2, {})                                              \
    X(QString, fax, {})                                                   \
    X(QString, maticni, {})                                               \
    X(QString, registar, {})                                              \
    X(QString, delatnost, {})                                             \
    X(QString, ziro, {})                                                  \
    X(QString, pib, {})                                                   \
    X(QString, pepdv, {})                                                 \
    X(Decimal, malopor, 0)                                                \
    X(Decimal, malomar, 0)                                                \
    /* euro rate, from zuzaro!parame */                                   \
    X(Decimal, kurs, 0)                                                   \
    /* article */                                                         \
    X(QString, sifrob, blanks(13))                                        \
    X(QString, nazrob, {})                                                \
    X(QString, jm, {})                                                    \
    X(Decimal, kolicina, 0)                                               \
    X(Decimal, ncena, 0)                                                  \
    X(Decimal, pcena, 0)                                                  \
    X(Decimal, mpcena, 0)                                                 \
    /* warehouse ("01"; the menu's forms use "02   ") */                  \
    X(QString, magacin, QStringLiteral("01"))                             \
    /* work order */                                                      \
    X(QString, nalog, blanks(6))                                          \
    X(QDate, datum, today())                                              \
    X(QDate, datzav, today())                                             \
    X(QDate, valuta, today())                                             \
    X(QDate, datsta, today())                                             \
    X(QString, vreme, startTime())                                        \
    X(QString, vrezav, startTime())                                       \
    X(QString, registra1, blanks(15))                                     \
    X(QString, dalipdv, QStringLiteral("D"))                              \
    X(Decimal, stopa, 0)                                                  \
    X(Decimal, pdvstopa, 0)                                               \
    X(QString, svinal, blanks(1))                                         \
    X(Decimal, cifra, 0)                                                  \
    X(QString, slovima, blanks(1))                                        \
    X(bool, menjamv, false)                                               \
    X(QDate, pocgar, {})                                                  \
    X(QString, mopisprim, {})                                             \
    X(Decimal, usluge, 0)                                                 \
    X(Decimal, materijal, 0)                                              \
    /* vehicle */                                                         \
    X(QString, vozilo, blanks(6))                                         \
    X(QString, registra, blanks(15))                                      \
    X(QString, sasija, blanks(20))                                        \
    X(QString, marka, blanks(20))                                         \
    X(QString, motor, blanks(20))                                         \
    X(QString, tip, blanks(20))                                           \
    X(int, godiste, 0)                                                    \
    X(QString, snaga, {})                                                 \
    X(QString, zapremina, {})                                             \
    X(QString, klima, {})                                                 \
    X(QString, nazmenjac, {})                                             \
    X(QString, naztipmot, {})                                             \
    X(QDate, datgar, {})                                                  \
    X(int, menjac, 0)                                                     \
    X(int, tipmot, 0)                                                     \
    /* body damage: 21 flags (1 damaged), tyres and audio */              \
    X(int, pbranik, 0)                                                    \
    X(int, pvezlim, 0)                                                    \
    X(int, phauba, 0)                                                     \
    X(int, pvetrobran, 0)                                                 \
    X(int, krov, 0)                                                       \
    X(int, zvetrobran, 0)                                                 \
    X(int, zhauba, 0)                                                     \
    X(int, zvezlim, 0)                                                    \
    X(int, zbranik, 0)                                                    \
    X(int, plfar, 0)                                                      \
    X(int, plvrata, 0)                                                    \
    X(int, zlvrata, 0)                                                    \
    X(int, zlstop, 0)                                                     \
    X(int, plprozor, 0)                                                   \
    X(int, zlprozor, 0)                                                   \
    X(int, pdvrata, 0)                                                    \
    X(int, pdfar, 0)                                                      \
    X(int, zdvrata, 0)                                                    \
    X(int, zdstop, 0)                                                     \
    X(int, pdprozor, 0)                                                   \
    X(int, zdprozor, 0)                                                   \
    X(QString, plguma, blanks(30))                                        \
    X(QString, zlguma, blanks(30))                                        \
    X(QString, pdguma, blanks(30))                                        \
    X(QString, zdguma, blanks(30))                                        \
    X(QString, audio, blanks(50))                                         \
    /* service */                                                         \
    X(QString, usluga, {})                                                \
    X(QString, nazusl, {})                                                \
    X(Decimal, sati, 0)                                                   \
    X(QString, jmu, QStringLiteral("H"))                                  \
    /* counters: the last invoice and pro-forma numbers */                \
    X(int, brojfak, 0)                                                    \
    X(int, brojpre, 0)                                                    \
    X(QString, mbrojfak, blanks(6))                                       \
    X(QString, mbrojpre, blanks(6))                                       \
    /* fiscal payment */                                                  \
    X(Decimal, cek, 0)                                                    \
    X(Decimal, got, 0)                                                    \
    X(Decimal, kar, 0)                                                    \
    X(Decimal, ost, 0)                                                    \
    X(Decimal, vir, 0)                                                    \
    X(Decimal, vau, 0)                                                    \
    X(Decimal, mob, 0)                                                    \
    X(QString, vrrac, {})                                                 \
    X(QString, vrtran, {})                                                \
    X(QString, pibrac, {})                                                \
    X(QString, brrac, {})                                                 \
    X(Decimal, fiskalni, 0)                                               \
    X(QString, fisput, {}) /* the e-fiscal folder as typed, trimmed */    \
    /* chart */                                                           \
    X(int, graftip, 1)                                                    \
    X(QString, grafyleg, blanks(10))                                      \
    X(QString, grafnas, blanks(10))                                       \
    X(QString, grafnas1, blanks(10))                                      \
    X(QString, grafxosa, blanks(10))                                      \
    X(QString, grafyosa, blanks(10))                                      \
    /* register state */                                                  \
    X(bool, aktivan, false)                                               \
    X(QString, imefilter, {})                                             \
    /* answers and form states */                                         \
    X(QString, oli, blanks(1))                                            \
    X(QString, staje, {})                                                 \
    X(QString, vstaje, blanks(1))                                         \
    X(QString, stanal, blanks(1))                                         \
    X(QString, staprim, blanks(1))                                        \
    X(QString, stausl, blanks(1))                                         \
    X(QString, starad, blanks(1))                                         \
    X(QString, stamat, blanks(1))                                         \
    X(QString, stanap, blanks(1))                                         \
    X(QString, trazio, {})                                                \
    X(QString, mnazivku, {})                                              \
    /* last run-time error */                                             \
    X(int, merror, 0)                                                     \
    X(QString, mess, {})                                                  \
    X(QString, mess1, {})                                                 \
    X(QString, mprog, {})                                                 \
    X(int, mlineno, 0)                                                    \
    /* report period */                                                   \
    X(QDate, od, {})                                                      \
    X(QDate, do_, {})                                                     \
    /* line counter and the older forms */                                \
    X(int, mrb, 0)                                                        \
    X(QString, brdok, blanks(9))                                          \
    X(QString, sporocilo, blanks(40))                                     \
    X(QString, kstaje, {})                                                \
    X(QString, mkstaje, {})                                               \
    X(QString, koef, {})                                                  \
    X(Decimal, uvecanje, 0)                                               \
    X(Decimal, ukupor, 0)                                                 \
    X(Decimal, zavisni, 0)                                                \
    X(Decimal, snvre, 0)                                                  \
    X(Decimal, srab, 0)                                                   \
    X(Decimal, smar, 0)                                                   \
    X(Decimal, spvre, 0)                                                  \
    X(QString, razduz, {})                                                \
    X(bool, gotova, false)                                                \
    /* the stock list's prints: values shown, their two totals */         \
    X(bool, vred, false)                                                  \
    X(Decimal, ukupro, 0)                                                 \
    X(Decimal, ukunab, 0)                                                 \
    X(Decimal, zavtro, 0)                                                 \
    X(QString, tarifa, blanks(3))                                         \
    X(QString, mtarifa, blanks(3))                                        \
    X(Decimal, mstopa, 0)

// A member added to the list needs no other edit here, but damageFlags is written by hand: a new
// damage flag must be added there too, at its place in the damage table, because code that walks
// the array knows a flag only by its position. The entries are pointers to members, not values, so
// they need an object: with a Publics m, m.*Publics::damageFlags[0] is m.pbranik and index 20 is
// m.zdprozor. Reordering the array would attach a stored flag to another part of the body, while
// reordering the X lines leaves the array as it is.
struct Publics {
    // Text of n spaces, used for members that start as a blank field of fixed width. Such a value
    // is not empty: radnik starts as four spaces, so isEmpty() is false and a comparison with an
    // empty string fails until the text is trimmed. Members that start with {} are empty from the
    // beginning, so a test for "nothing entered" has to suit the way the member starts, or trim
    // first and cover both. The width is only that of the initial value: a QString takes longer or
    // shorter text later without padding or cutting it.
    static QString blanks(int n) { return QString(n, u' '); }
    // The local date at the moment of the call. The initialisers of datum, datzav, valuta and
    // datsta call it once each when the Publics is built, so a program left running past midnight
    // keeps the earlier date in them until something assigns a new one. The dates that start with
    // {} (pocgar, datgar, od and do_) are null instead: isValid() is false and toString() gives
    // empty text until they are set.
    static QDate today() { return QDate::currentDate(); }
    // The time the program started, hh:mm:ss.
    static QString startTime();

// Turns one X line into a member with a default initialiser: X(int, graftip, 1) becomes int
// graftip = 1; and X(QDate, od, {}) becomes QDate od = {}; which is a null date. The initial value
// must therefore convert implicitly to the type, as 0 does for a Decimal. The preprocessor splits
// arguments at commas outside parentheses, and braces do not protect them, so a type or initial
// value with a bare comma would break the line. A call such as blanks(4) is fine, and may name a
// static function of this struct.
#define ZUZARO_DECLARE_PUBLIC(type, name, init) type name = init;
    // Members are declared, and so initialised, in the order of the list. The whole list is one
    // logical line joined by backslashes, which is why its remarks use the block form: a
    // double-slash comment would swallow every member after it. For the same reason each line but
    // the last must end in a backslash with nothing behind it, and a compiler error in one
    // initialiser is reported at this expansion and not at its X line.
    ZUZARO_PUBLICS(ZUZARO_DECLARE_PUBLIC)
#undef ZUZARO_DECLARE_PUBLIC

    // The 21 body-damage flags, in the order of the damage table.
    static constexpr int Publics::*damageFlags[] = {
        &Publics::pbranik,  &Publics::pvezlim,  &Publics::phauba,   &Publics::pvetrobran, &Publics::krov,
        &Publics::zvetrobran, &Publics::zhauba, &Publics::zvezlim,  &Publics::zbranik,    &Publics::plfar,
        &Publics::plvrata,  &Publics::zlvrata,  &Publics::zlstop,   &Publics::plprozor,   &Publics::zlprozor,
        &Publics::pdvrata,  &Publics::pdfar,    &Publics::zdvrata,  &Publics::zdstop,     &Publics::pdprozor,
        &Publics::zdprozor};

    // A public by name, as a print layout reads it (a Decimal comes as its text).
    QVariant value(QStringView name) const;
    // The names are the member names as spelled in the list, so they are part of the contract with
    // the print layouts. Renaming a member makes the compiler find its uses in C++ code, but not a
    // layout that asks for the old name as text; those have to be searched by hand. The functions
    // that go by name are const and hand out copies as QVariant, so a print cannot change a public
    // through them. In values() the result is a QVariantMap, which sorts by key: walking it gives
    // alphabetical order, not the families of the list.
    QStringList names() const;
    // Every public by name as value() gives it, for a print's values.
    QVariantMap values() const;
};

}  // namespace zuzaro
