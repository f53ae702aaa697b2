#pragma once

#include "common/data/database.h"

#include <optional>

namespace data {

// A partner of kupdob found by its name.
struct NadjenKomitent {
    qint64 id = 0;
    QString kupdob;
    QString naziv;  // the combined name: trimmed naziv followed by trimmed naziv1
};

// "Trazi po nazivu" of both programs' partner registers: the first partner
// in name order whose combined name contains `text` (trimmed, letter case
// counts); on a repeat press the first one after it whose combined name
// sorts after `after`, the name found last. Nothing for an empty text.
std::optional<NadjenKomitent> traziKomitentaPoNazivu(Database &db, const QString &text,
                                                    const std::optional<QString> &after = {});

}  // namespace data
