#include "lagerko/forms/core/mainmenu.h"

#include "lagerko/proc/meni.h"
#include "lagerko/proc/tillcommand.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace lagerko {
namespace {

// A caption as menus show it: its own '&' doubled, `letter` marked as the access letter.
QString menuText(const QString &caption, QChar letter = {})
{
    QString text = caption;
    text.replace(u'&', QStringLiteral("&&"));
    if (!letter.isNull())
        if (const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive); at >= 0)
            text.insert(at, u'&');
    return text;
}

void addBars(QMenu *menu, const QList<MenuBar> &bars, Session &s, MainWindow &w, const FormRegistry &forms)
{
    const int prio = s.user.prio;
    for (const MenuBar &b : bars) {
        switch (b.kind) {
        case MenuBar::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuBar::Kind::List: {
            QMenu *list = menu->addMenu(menuText(b.caption));
            list->menuAction()->setEnabled(prio >= b.level);
            addBars(list, b.bars, s, w, forms);
            break;
        }
        case MenuBar::Kind::Form: {
            QAction *a = menu->addAction(menuText(b.caption));
            a->setObjectName(b.target);
            a->setEnabled(prio >= b.level && forms.has(b.target));
            QObject::connect(a, &QAction::triggered, &w, [&s, &w, &forms, name = b.target] { forms.open(name, s, &w); });
            break;
        }
        case MenuBar::Kind::TillCommand: {
            QAction *a = menu->addAction(menuText(b.caption));
            a->setEnabled(prio >= b.level);
            QObject::connect(a, &QAction::triggered, &w, [&s, file = b.target] { copyTillCommand(s, file); });
            break;
        }
        }
    }
}

}  // namespace

void installMainMenu(Session &s, MainWindow &w, const FormRegistry &forms)
{
    s.m.prio = s.user.prio;
    auto *bar = new QMenuBar(&w);
    for (const MenuPad &pad : meni()) {
        // A disabled pad shows no access letter, so a key it shares reaches the enabled one.
        const bool enabled = s.user.prio >= pad.level;
        const QString text = menuText(pad.caption, enabled ? pad.key.back() : QChar());
        if (pad.endsProgram()) {
            QAction *end = bar->addAction(text);
            end->setEnabled(enabled);
            QObject::connect(end, &QAction::triggered, &w, [&w] {
                w.allowClose();
                QApplication::closeAllWindows();
                QApplication::quit();
            });
            continue;
        }
        QMenu *menu = bar->addMenu(text);
        menu->menuAction()->setEnabled(enabled);
        addBars(menu, pad.bars, s, w, forms);
    }
    w.setMenuBar(bar);  // the old bar goes with all its entries
}

}  // namespace lagerko
