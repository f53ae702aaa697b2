/*
 * Keeps the values shared across the program in one list macro, from which the struct's members
 * are generated here and the access by name is defined in publics.cpp. Procedures read and write
 * the members directly, as OfferSession does with kurs and brpon, while PrintData::over takes the
 * whole set through values() and lays a print's own values on top. The members are plain mutable
 * state: what one form or procedure leaves in them is what the next reader finds, so a value must
 * be set before the step that relies on it.
 */
#pragma once

#include "common/core/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The program's public variables: every value that passes between forms,
// procedures and print layouts. Names are those of the m. variables without
// "m."; initial values are those of a fresh start.
//   X(type, name, initial value)
#define LAGERKO_PUBLICS(X)                                                              \
    /* logged-in user (the login also keeps it apart in Session::user) */               \
    X(int, prio, 0) X(QString, radnik, blanks(4)) X(QString, sifrad, blanks(4))     \
    /* company record */                                                                \
    X(QString, firma, {}) X(QString, firma1, {}) X(QString, adresa, {})                \
    X(QString, mesto, {}) X(QString, telefon, {}) X(QString, mobilni, {})              \
    X(QString, fax, {}) X(QString, maticni, {}) X(QString, registar, {})               \
    X(QString, delatnost, {}) X(QString, ziro, {}) X(QString, pib, {})                 \
    X(QString, pepdv, {}) X(QString, email, {}) X(QString, prometa, {})                \
    X(Decimal, kurs, 0) X(Decimal, malopor, 0) X(Decimal, malomar, 0)                   \
    X(QString, mpassword, {}) /* the stored hash, never the password */                \
    /* main bank account */                                                             \
    X(QString, sifban, {}) X(QString, trfir, {}) X(QString, nazban, {})                \
    /* chosen partner */                                                                \
    X(QString, sifkupdob, blanks(7)) X(QString, nazkupdob, blanks(30))                  \
    X(QString, naz1kupdob, {}) X(QString, adrkupdob, blanks(30))                        \
    X(QString, meskupdob, {}) X(QString, pttkupdob, {})                                 \
    X(QString, telkupdob, blanks(20)) X(QString, zirkupdob, blanks(25))                 \
    X(QString, matkupdob, blanks(15)) X(QString, pibkupdob, blanks(15))                 \
    X(QString, jmbgkupdob, {}) X(QString, kuppdv, blanks(1))                            \
    X(Decimal, sdug, 0) X(Decimal, spot, 0)                                             \
    /* warehouse and document */                                                        \
    X(QString, magacin, blanks(5)) X(QString, nazmag, blanks(20))                       \
    X(QString, magacinz, blanks(5)) X(QString, nazmagz, blanks(20))                     \
    X(QString, brdok, blanks(9)) X(QString, tabela, blanks(10))                         \
    X(QString, vrstadok, blanks(3))                                                     \
    /* chosen article and its prices */                                                 \
    X(QString, sifrob, blanks(13)) X(QString, nazrob, {}) X(QString, jm, {})           \
    X(Decimal, kolicina, 0) X(Decimal, ncena, 0) X(Decimal, pcena, 0)                   \
    X(Decimal, mpcenadin, 0) X(Decimal, mpcenaeur, 0) X(Decimal, rabat, 0)              \
    X(QString, tarifa, blanks(2)) X(Decimal, stopa, 0)                                  \
    /* chosen code-list entries */                                                      \
    X(QString, grupa, blanks(4)) X(QString, nazgru, {}) X(QString, proizvod, blanks(6)) \
    X(QString, nazpro, blanks(30)) X(Decimal, vrstezav, 0) X(QString, zavopis, blanks(15)) \
    X(QString, sifnap, blanks(6)) X(QString, text1, blanks(100)) X(QString, text2, blanks(100)) \
    X(QString, text3, blanks(100)) X(QString, text4, blanks(100)) X(QString, text5, blanks(100)) \
    X(QString, text6, blanks(100)) X(QString, text7, blanks(100)) X(QString, text8, blanks(100)) \
    X(QString, textpor, blanks(2))                                                      \
    /* dialog answers and flags */                                                      \
    X(QString, oli, blanks(1)) X(bool, masterpass, false) X(bool, aktivan, false)       \
    X(bool, aktivnost, false) X(QString, helpkod, blanks(10))                           \
    /* last run-time error */                                                           \
    X(Decimal, merror, 0) X(QString, mess, {}) X(QString, mess1, {})                   \
    X(QString, mprog, {}) X(Decimal, mlineno, 0)                                        \
    /* report period */                                                                 \
    X(QDate, oddat, {}) X(QDate, dodat, {}) X(QDate, datod, today())                    \
    /* pictures */                                                                      \
    X(QString, sifraslike5, {}) X(QString, sifraslike, {}) X(QString, sifraslike2, {}) \
    X(QString, sifraslikeo, {})                                                         \
    /* goods search */                                                                  \
    X(QString, kljuc1, blanks(20)) X(QString, kljuc2, blanks(20)) X(QString, kljuc3, blanks(20)) \
    X(QString, kljuc4, blanks(20)) X(QString, kljuc5, blanks(20)) X(QString, kljuc6, blanks(20)) \
    X(QString, kljuc7, blanks(20)) X(QString, kljuc8, blanks(20)) X(QString, kljuc9, blanks(20)) \
    X(QString, kljuc10, blanks(20)) X(bool, filsif, false) X(bool, filnaz, false)       \
    X(QString, hjk, {})                                                                 \
    /* document entry working values */                                                 \
    X(Decimal, mrb, 0) X(QString, kstaje, blanks(1)) X(QString, fstaje, blanks(1))      \
    X(QString, nstaje, blanks(1)) X(QString, mfstaje, blanks(1)) X(QString, mkstaje, {}) \
    X(QString, ui, blanks(1)) X(Decimal, krr, 0) X(Decimal, snvre, 0) X(Decimal, smar, 0) \
    X(Decimal, spor, 0) X(Decimal, srab, 0) X(Decimal, spvre, 0) X(Decimal, mporez, 0)  \
    X(QString, koef, {}) X(QString, r1, blanks(1)) X(QString, olir1, blanks(2))         \
    X(QString, mobrpor, blanks(1)) X(QString, mizjava, blanks(15)) X(QDate, mdatizj, today()) \
    X(QString, razduz, QStringLiteral("D")) X(QString, rokpla, blanks(3))               \
    X(QString, otprema, blanks(20)) X(QDate, valuta, today()) X(QDate, datprom, today()) \
    X(QString, prefiks, blanks(4)) X(Decimal, tipfak, 0) X(QString, fiskal, blanks(6))  \
    X(Decimal, starakol, 0) X(Decimal, uvecanje, 0) X(Decimal, ukupor, 0)               \
    X(Decimal, zavisni, 0) X(Decimal, vrstarobe, 0) X(QString, vozac, blanks(50))       \
    X(QString, vozilo, blanks(20)) X(QString, brpon, blanks(6)) X(QString, slovima, blanks(1)) \
    X(Decimal, euro, 0) X(Decimal, dolar, 0) X(bool, gotova, false) X(Decimal, paragon, 0) \
    X(Decimal, vrelag, 0)                                                               \
    /* list and print totals */                                                         \
    X(Decimal, nabvre, 0) X(Decimal, pdvp8, 0) X(Decimal, pdvp18, 0) X(Decimal, pdvo8, 0) \
    X(Decimal, pdvo18, 0) X(Decimal, ruc, 0) X(Decimal, osn8, 0) X(Decimal, osn18, 0)   \
    X(Decimal, mroba, 0) X(Decimal, mrobap5, 0) X(Decimal, mrobap8, 0) X(Decimal, mrobap18, 0) \
    X(Decimal, mzavisni, 0) X(Decimal, teuro, 0) X(Decimal, tdolar, 0)                  \
    /* position of the lock popup */                                                    \
    X(Decimal, mred, 0) X(Decimal, mkolona, 0)                                          \
    /* declared only, for the print layouts */                                          \
    X(QString, sporocilo, blanks(40)) X(Decimal, mmarza, 0) X(Decimal, brojdana, 0)     \
    X(Decimal, brpar, 0) X(bool, moze, false) X(bool, provrem, false)                   \
    X(bool, vrstekalk, false) X(Decimal, vrstcarina, 0) X(bool, pro8, false)            \
    X(bool, pro18, false) X(QDate, datdo, today())                                      \
    /* goods and partner report prints */                                               \
    X(Decimal, salul, 0) X(Decimal, saliz, 0) X(Decimal, saldo, 0)                      \
    X(bool, kupljeno, false) X(bool, nekupljeno, false)                                 \
    /* read from the settings */                                                        \
    X(QString, mputfin, {})

// The members are public and unguarded, and no setter tells anyone of a change. Their names matter
// beyond C++: print layouts ask for them as text, so renaming an entry stops the compiler at
// direct uses but not at a layout that still has the old name. A print's own value of the same
// name hides the public one for that print, as koef and slovima of the offer prints do, and leaves
// the member itself unchanged.
struct Publics {
    // Gives a field its fixed width of spaces, so blanks(4) is four spaces and not an empty
    // string. isEmpty() is therefore false for a public nobody has set yet, and a test for
    // "nothing chosen" has to trim first. Entries that start as {} are null strings instead, for
    // which isEmpty() is true at once.
    static QString blanks(int n) { return QString(n, u' '); }
    // Runs when a Publics object is constructed, not when the member is read: dates such as valuta
    // or datod keep that day if the program stays open past midnight. Dates that start as {}, such
    // as oddat and dodat, are null and fail isValid() until something sets them.
    static QDate today() { return QDate::currentDate(); }

#define LAGERKO_DECLARE_PUBLIC(type, name, init) type name = init;
    LAGERKO_PUBLICS(LAGERKO_DECLARE_PUBLIC)
#undef LAGERKO_DECLARE_PUBLIC

    // A public by name, for print layouts (a Decimal comes as its text);
    // never the master password's hash.
    QVariant value(QStringView name) const;
    // Like value() and values(), it has no hand-written body: publics.cpp hands the struct and the
    // list to one macro, so a new entry needs no further edit for access by name. An entry that
    // layouts must not see has to be named there, beside mpassword.
    QStringList names() const;
    // Every public by name as value() gives it, for a print's values; the
    // master password's hash is not among them.
    QVariantMap values() const;
};

}  // namespace lagerko
