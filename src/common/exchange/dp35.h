#pragma once

#include "common/exchange/fiscalreceipt.h"

#include <QByteArray>

namespace exchange {

// The DP-35 fiscal printer's receipt as a text command file: an empty first
// line, then one command a line, CR LF between the lines and none after the
// last. Each line is the command number, ",1,______,_,__;" and its values:
//   107  per line, the article: 4; tax group (4 for tariff 20, else 2); code;
//        price; the name in 22 characters; 1;[NB];0;0;
//   48   the open receipt: 1;1;1
//   52   per line with a price and a quantity: code; quantity; price;
//   53   per payment above 0, cheques (1), card (2), cash (0): kind; amount;
//   56   the close
// Amounts have two decimals, quantities three. Throws core::AppError, with a
// message for the user, for a code longer than four characters or holding
// ";" or ","; those two characters in a name become blanks.
QByteArray dp35Commands(const QList<FiscalLine> &lines, const FiscalPayments &payments);

}  // namespace exchange
