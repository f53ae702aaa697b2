#pragma once

#include "common/print/layout.h"

#include <QTextDocument>

#include <memory>

class QWidget;

namespace print {

// A print made from its layout over the rows and values the caller hands
// it. Never hand a layout a secret: the values are the caller's choice.
//
//   print::preview(QStringLiteral("kupdob"), kupdobRows(db, tag), s.m.values(), this);
//
// Each function throws core::AppError when the layout cannot be loaded or
// rendered, toPdf also when the file cannot be written.
std::unique_ptr<QTextDocument> document(const QString &layout, const Rows &rows, const QVariantMap &values);
std::unique_ptr<QTextDocument> document(const QString &html);

// The document on A4 pages (across where its layout says so), page numbers at the foot, into a PDF file that
// replaces any file of that name only once it is whole.
void toPdf(QTextDocument &doc, const QString &path);
void toPdf(const QString &layout, const Rows &rows, const QVariantMap &values, const QString &path);

// The name of the document a print shows: its layout's <title> over the
// print's values ("RAČUN broj 02/000123"), the layout's name when it has none.
QString title(const QTextDocument &doc);

// The print preview, modal, from which the user prints on a printer of
// their choice.
void preview(QTextDocument &doc, const QString &title, QWidget *parent);
void preview(const QString &layout, const Rows &rows, const QVariantMap &values, QWidget *parent);

}  // namespace print
