#pragma once

#include "common/core/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace exchange {

// One item of an e-fiscal invoice request.
struct RequestItem {
    QString name;      // written trimmed
    QString code;      // written trimmed
    QString unit;      // written as it stands (three blanks when empty)
    QString tariff;    // "0..." label A, "10" label E, "20" label Dj, else no label
    core::Decimal quantity;  // three decimals
    core::Decimal price;     // unit price with VAT, two decimals
};

// The payments of one request, each written only when it is not 0, in this
// order and with these types: other 0, cash 1, card 2, cheque 3, transfer 4,
// voucher 5, mobile 6.
struct RequestPayments {
    core::Decimal other, cash, card, cheque, transfer, voucher, mobile;
};

// An e-fiscal invoice request as the processor reads it.
struct InvoiceRequest {
    QString number;           // the receipt number, as it stands (InvoiceNumber)
    QString buyerId;          // the buyer's PIB; BuyerId only when it holds more than blanks
    QString invoiceType = QStringLiteral("0");
    QString transactionType = QStringLiteral("0");
    QList<RequestItem> items;
    RequestPayments payments;
    QDateTime at;             // the time the request is made (RequestId)
};

// The request file: key lines, a value from character 31 after blanks, CR LF
// between the lines and none after the last, texts in Windows-1250 and the
// tax labels as UTF-8. Throws core::AppError, with a message for the user,
// for a value longer than the format carries (a price of 15 characters, a
// quantity of 10, a line total or payment of 12, at most 9999 items) or a
// text holding a line break.
QByteArray invoiceRequestBytes(const InvoiceRequest &r);

// "invoice-" + the number without blanks at either end + ".req"; throws
// core::AppError when the number makes no plain file name.
QString invoiceRequestFileName(const QString &number);

// Whether the request went into the processor's folder.
enum class RequestWritten { Written, Pending };

// The request composed as "a.lst" in `workFolder` (replaced each time), then
// put whole into `folder` (the working folder when empty) under its file
// name. A request of that name the processor has not taken yet stays as it
// is: the result is Pending and nothing else is written there. Nothing is
// erased. Throws core::AppError when the request cannot be composed or a
// folder cannot take it.
RequestWritten writeInvoiceRequest(const QString &folder, const QString &workFolder, const InvoiceRequest &r);

}  // namespace exchange
