#pragma once

#include "zuzaro/proc/core/session.h"

#include <optional>

class QWidget;

namespace zuzaro {

// The two confirmations. Each sets m.oli to "N" first and answers through
// it: "D" after "Da", so closing the question by its close box answers no.
// True when the answer is "D".

// "Da li ste sigurni da zelite obrisati...?" before a delete.
bool upitaj(Session &s, QWidget *parent);
// "Da li ste sigurni?" before a document of the work-order register.
bool upitaj1(Session &s, QWidget *parent);

// A dialog `name` of one box (`width` characters, capitals, starting with
// `start`) under `label` and one button: what the box held when the button
// was pressed; none when the dialog was closed by its window box.
std::optional<QString> askOne(QWidget *parent, const QString &name, const QString &title, const QString &label,
                              int width, const QString &button, const QString &start);

}  // namespace zuzaro
