#pragma once

#include "zuzaro/proc/core/session.h"

class QWidget;

namespace zuzaro {

// The two confirmations. Each sets m.oli to "N" first and answers through
// it: "D" after "Da", so closing the question by its close box answers no.
// True when the answer is "D".

// "Da li ste sigurni da zelite obrisati...?" before a delete.
bool upitaj(Session &s, QWidget *parent);
// "Da li ste sigurni?" before a document of the work-order register.
bool upitaj1(Session &s, QWidget *parent);

}  // namespace zuzaro
