#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/reports/partnerlists.h"

#include <functional>

namespace ui {
class DateBox;
}

namespace lagerko {

// A partner list of a period ("Od:", "Do:", today at first): its rows from
// a procedure of partnerlists.h, F8 taking a row off the list, its print and
// its export, and "Stampanje" on the layout of the window's name, the period
// in m.oddat and m.dodat.
class PartnerListWindow : public ProgramReport {
    Q_OBJECT
public:
    using Build = std::function<PartnerList(const data::Database &, const QDate &, const QDate &)>;

protected:
    PartnerListWindow(Session &s, ui::ReportDescription d, const QString &rowTable, Build build, QWidget *parent);

    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;
    void printing() override;

private:
    Build build_;
    ui::DateBox *od_, *do_;
};

// `izfak`, "Izlazne fakture": the invoice book, with its export "fakture" into the invoice-book folder.
class Izfak : public PartnerListWindow {
    Q_OBJECT
public:
    Izfak(Session &s, QWidget *parent = nullptr);
};

// `topkup`, "Top lista kupaca po prometu": printed largest first, whatever the grid shows.
class Topkup : public PartnerListWindow {
    Q_OBJECT
public:
    Topkup(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> printRows(const QString &layout) const override;
};

// `nekupci`, "Pregled kupaca koji nisu kupovali".
class Nekupci : public PartnerListWindow {
    Q_OBJECT
public:
    Nekupci(Session &s, QWidget *parent = nullptr);
};

// `dakupci`, "Pregled kupaca koji su kupovali" (a VRK document in the period).
class Dakupci : public PartnerListWindow {
    Q_OBJECT
public:
    Dakupci(Session &s, QWidget *parent = nullptr);
};

}  // namespace lagerko
