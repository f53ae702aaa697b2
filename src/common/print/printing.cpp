/*
 * Renders a layout into a QTextDocument and sends it to a PDF file or a preview dialog. The
 * overloads that take a layout name build the document first and then call the ones that take a
 * document. Page orientation travels with the document as a dynamic property, set after rendering
 * and read when the page is set up; a document made from bare HTML lacks it and prints upright.
 */
#include "common/print/printing.h"

#include "common/core/apperror.h"

#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

namespace print {
namespace {

// A4, upright unless the layout lays it on its side; the document keeps
// 2 cm from every edge and puts the page numbers in the bottom margin.
const char *const kLandscape = "robno_landscape";

QPageLayout pageOf(const QTextDocument &doc)
{
    const auto orientation = doc.property(kLandscape).toBool() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Zero margins here, because QTextDocument::print already keeps its own; margins set on the
    // page would be added to them.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

std::unique_ptr<QTextDocument> document(const QString &html)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

std::unique_ptr<QTextDocument> document(const QString &layout, const Rows &rows, const QVariantMap &values)
{
    const Layout l = Layout::load(layout);
    auto doc = document(l.render(rows, values));
    doc->setProperty(kLandscape, l.landscape());
    if (doc->metaInformation(QTextDocument::DocumentTitle).isEmpty())
        doc->setMetaInformation(QTextDocument::DocumentTitle, layout);
    return doc;
}

QString title(const QTextDocument &doc)
{
    return doc.metaInformation(QTextDocument::DocumentTitle);
}

void toPdf(QTextDocument &doc, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw core::AppError(QStringLiteral("Ne moze da se upise %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    {
        // Lives in its own block so that the PDF is finished and the writer gone before commit
        // replaces the target; commit also reports earlier write errors.
        QPdfWriter pdf(&file);
        pdf.setPageLayout(pageOf(doc));
        pdf.setTitle(title(doc));
        pdf.setCreator(QStringLiteral("Robno poslovanje"));
        doc.print(&pdf);
    }
    if (!file.commit())
        throw core::AppError(QStringLiteral("Ne moze da se upise %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

void toPdf(const QString &layout, const Rows &rows, const QVariantMap &values, const QString &path)
{
    toPdf(*document(layout, rows, values), path);
}

void preview(QTextDocument &doc, const QString &title, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageOf(doc));
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("pregledstampe"));
    dialog.setWindowTitle(QStringLiteral("Pregled stampe: %1").arg(title));
    // Runs whenever the dialog needs its pages, for instance after a change of paper or
    // orientation; capturing the document by reference holds because exec returns only when the
    // dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&doc](QPrinter *p) { doc.print(p); });
    dialog.exec();
}

void preview(const QString &layout, const Rows &rows, const QVariantMap &values, QWidget *parent)
{
    const auto doc = document(layout, rows, values);
    preview(*doc, title(*doc), parent);
}

}  // namespace print
