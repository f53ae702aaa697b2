/*
 * Searches articles by key word: each word gives the set of codes kljucne lists for it, and the
 * sets are intersected in memory. The ten words of a search are also kept in the kljuc slots of
 * Publics. Both paths pass what was typed through storedWord, so they cut and case a word alike.
 */
#include "lagerko/proc/stock/keywordsearch.h"

#include "common/data/fieldmap.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace lagerko {
namespace {

constexpr int wordWidth = 20;

// The word as kljucne stores it: upper case, at most 20 characters, without
// trailing blanks.
QString storedWord(const QString &typed)
{
    // The second trim is for a cut that falls right after a blank: 19 letters, a blank and more
    // text come out as the 19 letters.
    return typed.trimmed().toUpper().left(wordWidth).trimmed();
}

QSet<QString> carrying(const data::Database &db, const QString &word)
{
    QSet<QString> codes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob FROM kljucne WHERE rec = ?"), {word});
    while (q.next())
        codes.insert(data::fieldvalue::text(q.value(0)).trimmed());
    return codes;
}

using Kljucevi = std::array<QString Publics::*, 10>;
constexpr Kljucevi kljucevi = {&Publics::kljuc1, &Publics::kljuc2, &Publics::kljuc3, &Publics::kljuc4, &Publics::kljuc5,
                          &Publics::kljuc6, &Publics::kljuc7, &Publics::kljuc8, &Publics::kljuc9, &Publics::kljuc10};

}  // namespace

QStringList nadjikljuc(const data::Database &db, const QStringList &words)
{
    if (words.isEmpty() || storedWord(words.first()).isEmpty())
        return {};
    QSet<QString> found = carrying(db, storedWord(words.first()));
    // Stops once nothing is left, as further words can only shrink the set.
    for (qsizetype i = 1; i < words.size() && !found.isEmpty(); ++i) {
        const QString word = storedWord(words[i]);
        if (!word.isEmpty())
            found.intersect(carrying(db, word));
    }
    QStringList out(found.cbegin(), found.cend());
    out.removeAll(QString());
    std::sort(out.begin(), out.end());
    return out;
}

QStringList zapamceneKljucne(const Publics &m)
{
    QStringList out;
    for (QString Publics::*slot : kljucevi)
        out << (m.*slot).trimmed();
    return out;
}

void zapamtiKljucne(Publics &m, const QStringList &words)
{
    // Writes all ten slots, so a shorter list blanks what an earlier search left.
    for (size_t i = 0; i < kljucevi.size(); ++i)
        m.*kljucevi[i] = (qsizetype(i) < words.size() ? storedWord(words[qsizetype(i)]) : QString()).leftJustified(wordWidth, u' ');
}

}  // namespace lagerko
