#pragma once

#include "lagerko/proc/session.h"

#include <QList>
#include <QVariantMap>

#include <utility>

namespace lagerko {

// Where a document list takes its rows: the headers of one warehouse in a
// header table of the trade container, copied into this workstation's list
// table pregled (which one document list at a time uses).
struct ListSource {
    QString table{};  // the header table: zagkalk
    // pregled field <- header field, for each field the list shows
    QList<std::pair<QString, QString>> fields{};
    // A condition of the list's own on the headers, with its values; never
    // made of text a user typed.
    QString where{};
    QVariantList binds{};
};

// The fields most lists show: brdok, magacin, datum, valuta, kupdob,
// nazkom (from the header's nazdob), pvred, zakljucan and knjizen.
QList<std::pair<QString, QString>> usualListFields();

// Empties pregled and copies into it each header of `magacin` that the
// source's condition admits; returns the rows as pregledRows(s, tag) reads
// them (taken as they are copied where the headers can come in that order).
QList<QVariantMap> fillPregled(Session &s, const ListSource &source, const QString &magacin,
                               const QString &tag = QStringLiteral("brdok"));

// pregled's rows in the order of `tag`, each with its "id" and every field
// as data::readValue gives it.
QList<QVariantMap> pregledRows(Session &s, const QString &tag);

// Copies the stored header of the list row `id` into it again (after its
// document was deleted or changed), so the row shows what is stored. A row
// whose header is gone stays as it was.
void refreshPregledRow(Session &s, const ListSource &source, qint64 id);

}  // namespace lagerko
