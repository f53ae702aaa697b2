#pragma once

#include "zuzaro/proc/core/session.h"

class QWidget;

namespace zuzaro {

// "Da li ste sigurni?" before a document of the work-order register: sets
// m.oli to "N" first and answers through it, "D" after "Da", so closing the
// question by its close box answers no. True when the answer is "D". (The
// delete question upitaj is in programregister.h.)
bool upitaj1(Session &s, QWidget *parent);

}  // namespace zuzaro
