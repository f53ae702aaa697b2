/*
 * Builds the main window's menu bar from a list of pads and keeps its entries enabled or greyed as
 * isEnabled() says. installMainMenu() makes the bar and two helpers owned by it: Enabling
 * remembers each action with its description, and MenuKeys filters the whole application's events.
 * Actions call back through MenuActions, with open for forms and run for commands. Conditions are
 * not watched; they are read again at moments when they may have changed or are about to matter,
 * such as a menu opening, a key or a focus change.
 */
#include "common/app/mainmenu.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace app {
namespace {

// A caption as menus show it: its own '&' doubled, `letter` marked as the access letter.
QString menuText(const QString &caption, QChar letter = {})
{
    QString text = caption;
    // Doubling comes first, or the access mark would be doubled too: "A&B" with letter B becomes
    // "A&&B", then "A&&&B", shown as A&B with the B underlined.
    text.replace(u'&', QStringLiteral("&&"));
    if (!letter.isNull())
        if (const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive); at >= 0)
            text.insert(at, u'&');
    return text;
}

// Keeps each entry's enabling as isEnabled() says, read again on refresh().
class Enabling : public QObject {
public:
    Enabling(QObject *parent, const MenuActions &actions) : QObject(parent), actions_(actions) {}
    void add(QAction *a, const MenuBar &bar) { bars_.append({a, bar}); }
    void add(QAction *a, const MenuPad &pad) { pads_.append({a, pad}); }
    void refresh() const
    {
        for (const auto &[a, bar] : bars_)
            if (a)
                a->setEnabled(isEnabled(bar, actions_));
        for (const auto &[a, pad] : pads_)
            if (a)
                a->setEnabled(isEnabled(pad, actions_));
    }
    const MenuActions &actions() const { return actions_; }

private:
    // A copy, so the callbacks outlive the caller's object.
    MenuActions actions_;
    // QPointer turns null when an action is deleted, and refresh() then skips it.
    QList<std::pair<QPointer<QAction>, MenuBar>> bars_;
    QList<std::pair<QPointer<QAction>, MenuPad>> pads_;
};

// Fills one menu and calls itself for nested lists; each level refreshes the enabling just before
// it shows.
void addBars(QMenu *menu, const QList<MenuBar> &bars, MainWindow &w, Enabling &enabling)
{
    QObject::connect(menu, &QMenu::aboutToShow, &enabling, [&enabling] { enabling.refresh(); });
    const MenuActions &actions = enabling.actions();
    for (const MenuBar &b : bars) {
        switch (b.kind) {
        case MenuBar::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuBar::Kind::List: {
            QMenu *list = menu->addMenu(menuText(b.caption));
            enabling.add(list->menuAction(), b);
            addBars(list, b.bars, w, enabling);
            break;
        }
        case MenuBar::Kind::Form: {
            QAction *a = menu->addAction(menuText(b.caption));
            a->setObjectName(b.target);
            enabling.add(a, b);
            // The lambda holds copies of the callback and the name, as the list of bars need not
            // outlive the building of the menu.
            QObject::connect(a, &QAction::triggered, &w, [open = actions.open, name = b.target] { open(name); });
            break;
        }
        case MenuBar::Kind::Command: {
            QAction *a = menu->addAction(menuText(b.caption));
            enabling.add(a, b);
            QObject::connect(a, &QAction::triggered, &w, [run = actions.run, target = b.target] { run(target); });
            break;
        }
        }
    }
}

// Alt with a pad's letter in any other window of the program brings the
// main window to the front with that pad's menu open. The entries' enabling
// is read again before the menu bar answers a key or the mouse, and after a
// window of the program closes.
class MenuKeys : public QObject {
public:
    MenuKeys(MainWindow &w, QMenuBar *bar, const Enabling &enabling)
        : QObject(bar), w_(w), bar_(bar), enabling_(enabling)
    {
        qApp->installEventFilter(this);
    }
    // the first enabled pad of a letter, as in the main window itself
    void add(QChar letter, QAction *pad)
    {
        if (!pads_.contains(letter.toUpper().unicode()))
            pads_.insert(letter.toUpper().unicode(), pad);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        // Qt sends this before it looks for a matching shortcut, so the actions are up to date
        // when it does. Returning false lets the event go on.
        case QEvent::ShortcutOverride:
            enabling_.refresh();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Enter:
            if (watched == bar_)
                enabling_.refresh();
            return false;
        case QEvent::Hide:
            // Put off until control is back in the event loop, because the window is still in the
            // middle of being hidden here.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                QTimer::singleShot(0, this, [this] { enabling_.refresh(); });
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(e);
        // Alt alone: with Shift or Ctrl held as well, the key goes on to its window.
        if (key->modifiers() != Qt::AltModifier)
            return false;
        enabling_.refresh();
        QWidget *active = QApplication::activeWindow();
        // In the main window the menu bar answers the key itself, and a modal window must not be
        // bypassed.
        if (!active || active == &w_ || QApplication::activeModalWidget())
            return false;
        // Qt's code for a letter key equals the upper-case character, so Alt+P looks up 80, the
        // value add() stores for both p and P.
        QAction *pad = pads_.value(key->key());
        if (!pad || !pad->isEnabled())
            return false;
        w_.raise();
        w_.activateWindow();
        if (pad->menu())
            bar_->setActiveAction(pad);
        else
            pad->trigger();  // a pad that opens its form
        // Consumed, so the window that had the focus does not act on the key too.
        return true;
    }

private:
    MainWindow &w_;
    QMenuBar *bar_;
    const Enabling &enabling_;
    QHash<int, QAction *> pads_;
};

}  // namespace

// Can be called again for another menu or level, since the new bar replaces the old one.
void installMainMenu(MainWindow &w, const QList<MenuPad> &menu, const MenuActions &actions)
{
    auto *bar = new QMenuBar(&w);
    auto *enabling = new Enabling(bar, actions);
    auto *keys = new MenuKeys(w, bar, *enabling);
    for (const MenuPad &pad : menu) {
        const bool levelReached = actions.level >= pad.level;
        // The access letter is the last character of the pad's key, which therefore must not be
        // empty once the level is reached. A pad above the level shows no letter and is not given
        // to MenuKeys.
        const QString text = menuText(pad.caption, levelReached ? pad.key.back() : QChar());
        // Not added to MenuKeys, so its letter does not end the program from another window.
        if (pad.endsProgram()) {
            QAction *end = bar->addAction(text);
            enabling->add(end, pad);
            QObject::connect(end, &QAction::triggered, &w, [&w] {
                // Comes before closeAllWindows(), which asks the main window to close as well.
                w.allowClose();
                QApplication::closeAllWindows();
                QApplication::quit();
            });
            continue;
        }
        if (pad.opensForm()) {
            QAction *open = bar->addAction(text);
            open->setObjectName(pad.target);
            enabling->add(open, pad);
            if (levelReached)
                keys->add(pad.key.back(), open);
            QObject::connect(open, &QAction::triggered, &w, [open = actions.open, name = pad.target] { open(name); });
            continue;
        }
        QMenu *list = bar->addMenu(text);
        enabling->add(list->menuAction(), pad);
        if (levelReached)
            keys->add(pad.key.back(), list->menuAction());
        addBars(list, pad.bars, w, *enabling);
    }
    enabling->refresh();
    // a form opening or closing moves the focus: the pads follow their conditions
    QObject::connect(qApp, &QApplication::focusChanged, enabling, [enabling] { enabling->refresh(); });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, enabling, [enabling] { enabling->refresh(); });
    // Enabling and MenuKeys are children of their bar, so the old event filter goes with it and
    // keys are not answered twice.
    w.setMenuBar(bar);  // the old bar goes with all its entries
}

}  // namespace app
