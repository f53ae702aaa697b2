#include "lagerko/proc/lookups.h"


#include <QSqlQuery>

namespace lagerko {
namespace {

// The first row of `table` in the order of `tag` whose key field holds `code`.
// `columns` are read from it; false when there is none.
bool find(const Session &s, const char *table, const char *tag, const char *key, const char *columns,
          const QString &code, QSqlQuery &row)
{
    const QString t = QString::fromLatin1(table);
    row = s.db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                          .arg(QString::fromLatin1(columns), data::quoted(t), data::quoted(QString::fromLatin1(key)),
                               s.db().orderBy(t, QString::fromLatin1(tag))),
                      {code});
    return row.next();
}

enum class PartnerFields { All, NoJmbg, Short };

bool partner(Session &s, const QString &kupdob, PartnerFields which)
{
    QSqlQuery q;
    if (!find(s, "kupdob", "kupdob", "kupdob", "kupdob, naziv, adresa, mesto, maticni, jmbg, pib, pdv", kupdob, q))
        return false;
    Publics &m = s.m;
    m.sifkupdob = q.value(0).toString();
    m.nazkupdob = q.value(1).toString();
    m.adrkupdob = q.value(2).toString();
    m.meskupdob = q.value(3).toString();
    m.kuppdv = q.value(7).toString();
    if (which == PartnerFields::Short)
        return true;
    m.matkupdob = q.value(4).toString();
    m.pibkupdob = q.value(6).toString();
    if (which == PartnerFields::All)
        m.jmbgkupdob = q.value(5).toString();
    return true;
}

bool codeListName(const Session &s, const char *table, const char *key, const QString &code, QString &name)
{
    QSqlQuery q;
    const bool found = find(s, table, key, key, "naziv", code, q);
    name = found ? q.value(0).toString() : Publics::blanks(30);
    return found;
}

const QString kWarning = QStringLiteral("Upozorenje");

}  // namespace

bool okom(Session &s, const QString &kupdob)
{
    return partner(s, kupdob, PartnerFields::All);
}

bool okom1(Session &s, const QString &kupdob)
{
    return partner(s, kupdob, PartnerFields::NoJmbg);
}

bool nadjikom(Session &s, const QString &kupdob)
{
    return partner(s, kupdob, PartnerFields::Short);
}

bool orob(Session &s, const QString &sifrob)
{
    QSqlQuery q;
    if (!find(s, "roba", "sifrob", "sifrob", "sifrob, naziv, jm", sifrob, q)) {
        s.ui().message(kWarning, QStringLiteral("Zao mi je ali takva roba ne postoji"));
        return false;
    }
    s.m.sifrob = q.value(0).toString();
    s.m.nazrob = q.value(1).toString();
    s.m.jm = q.value(2).toString();
    return true;
}

QString omag(Session &s, const QString &magacin)
{
    QSqlQuery q;
    if (!find(s, "magacin", "magacin", "magacin", "naziv", magacin, q)) {
        s.ui().message(kWarning, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
        return QString();
    }
    return q.value(0).toString();
}

bool fgrupa(Session &s, const QString &grupa)
{
    return codeListName(s, "grupa", "grupa", grupa, s.m.nazgru);
}

bool fproizvod(Session &s, const QString &proizvod)
{
    return codeListName(s, "proizvod", "sifra", proizvod, s.m.nazpro);
}

void poruka(Session &s, const QString &text)
{
    s.ui().message(QStringLiteral("Poruka!!!!"), text);
}

}  // namespace lagerko
