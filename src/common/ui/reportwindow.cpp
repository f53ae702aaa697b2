#include "common/ui/reportwindow.h"

#include "common/print/printing.h"
#include "common/ui/boxpanel.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/rowsmodel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

ReportWindow::ReportWindow(ReportDescription description, const data::Table &rowFields, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), rowFields_(rowFields)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    parameters_ = new BoxPanel(&rowFields_, this);
    top->addWidget(parameters_);
    auto *make = new QPushButton(d_.fillCaption, this);
    connect(make, &QPushButton::clicked, this, &ReportWindow::fill);
    top->addWidget(make, 0, Qt::AlignBottom);
    auto *print = new QPushButton(d_.printCaption, this);
    connect(print, &QPushButton::clicked, this, &ReportWindow::stampanje);
    top->addWidget(print, 0, Qt::AlignBottom);
    top->addStretch(1);
    layout->addLayout(top);

    model_ = new RowsModel(rowFields_, d_.columns, this);
    // The columns marked editable are typed over in the grid; what is typed
    // stays in the rows and reaches the print.
    const auto editable = [columns = d_.columns](const QString &field) {
        return std::any_of(columns.cbegin(), columns.cend(), [&](const RegisterColumn &c) { return c.editable && c.field == field; });
    };
    if (std::any_of(d_.columns.cbegin(), d_.columns.cend(), [](const RegisterColumn &c) { return c.editable; }))
        model_->setEdit([editable](int, const QString &field, const QVariant &) { return editable(field); });
    grid_ = makeGrid(model_, this);
    fitColumns(grid_, rowFields_, d_.columns);
    grid_->setSortingEnabled(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // as made until a header is clicked
    layout->addWidget(grid_, 1);

    if (!d_.totals.isEmpty())
        layout->addLayout(totalsRow(d_.totals, this, totals_));

    formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { close(); });
    installEnterKeys(this);
    fitFormToGrid(this, grid_);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::fill()
{
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->setRows(makeRows());
    totalValues_ = totals(model_->rows());
    for (auto it = totals_.cbegin(); it != totals_.cend(); ++it)
        showTotal(it.value(), totalValues_.value(it.key()));
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

const QList<QVariantMap> &ReportWindow::rows() const
{
    return model_->rows();
}

core::Decimal ReportWindow::total(const QString &name) const
{
    return totalValues_.value(name);
}

QVariantMap ReportWindow::values() const
{
    QVariantMap v;
    for (auto it = totals_.cbegin(); it != totals_.cend(); ++it)
        v.insert(it.key(), QVariant::fromValue(totalValues_.value(it.key())));
    return v;
}

std::unique_ptr<QTextDocument> ReportWindow::document() const
{
    return print::document(d_.layout, model_->rows(), values());
}

void ReportWindow::showPrint(QTextDocument &doc)
{
    print::preview(doc, d_.title, this);
}

void ReportWindow::stampanje()
{
    const std::unique_ptr<QTextDocument> doc = document();
    showPrint(*doc);
}

}  // namespace ui
