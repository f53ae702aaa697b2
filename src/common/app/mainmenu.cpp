#include "common/app/mainmenu.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace app {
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

void addBars(QMenu *menu, const QList<MenuBar> &bars, MainWindow &w, const MenuActions &actions)
{
    for (const MenuBar &b : bars) {
        switch (b.kind) {
        case MenuBar::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuBar::Kind::List: {
            QMenu *list = menu->addMenu(menuText(b.caption));
            list->menuAction()->setEnabled(actions.level >= b.level);
            addBars(list, b.bars, w, actions);
            break;
        }
        case MenuBar::Kind::Form: {
            QAction *a = menu->addAction(menuText(b.caption));
            a->setObjectName(b.target);
            a->setEnabled(actions.level >= b.level && actions.canOpen && actions.canOpen(b.target));
            QObject::connect(a, &QAction::triggered, &w, [open = actions.open, name = b.target] { open(name); });
            break;
        }
        case MenuBar::Kind::Command: {
            QAction *a = menu->addAction(menuText(b.caption));
            a->setEnabled(actions.level >= b.level && actions.run);
            QObject::connect(a, &QAction::triggered, &w, [run = actions.run, target = b.target] { run(target); });
            break;
        }
        }
    }
}

// Alt with a pad's letter in any other window of the program brings the
// main window to the front with that pad's menu open.
class MenuKeys : public QObject {
public:
    MenuKeys(MainWindow &w, QMenuBar *bar) : QObject(bar), w_(w), bar_(bar) { qApp->installEventFilter(this); }
    // the first enabled pad of a letter, as in the main window itself
    void add(QChar letter, QAction *pad)
    {
        if (!pads_.contains(letter.toUpper().unicode()))
            pads_.insert(letter.toUpper().unicode(), pad);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->modifiers() != Qt::AltModifier)
            return false;
        QWidget *active = QApplication::activeWindow();
        if (!active || active == &w_ || QApplication::activeModalWidget())
            return false;
        QAction *pad = pads_.value(key->key());
        if (!pad || !pad->isEnabled())
            return false;
        w_.raise();
        w_.activateWindow();
        bar_->setActiveAction(pad);
        return true;
    }

private:
    MainWindow &w_;
    QMenuBar *bar_;
    QHash<int, QAction *> pads_;
};

}  // namespace

void installMainMenu(MainWindow &w, const QList<MenuPad> &menu, const MenuActions &actions)
{
    auto *bar = new QMenuBar(&w);
    auto *keys = new MenuKeys(w, bar);
    for (const MenuPad &pad : menu) {
        const bool enabled = actions.level >= pad.level;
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
        QMenu *list = bar->addMenu(text);
        list->menuAction()->setEnabled(enabled);
        if (enabled)
            keys->add(pad.key.back(), list->menuAction());
        addBars(list, pad.bars, w, actions);
    }
    w.setMenuBar(bar);  // the old bar goes with all its entries
}

}  // namespace app
