#include "common/ui/formgeometry.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace ui {
namespace {

class Geometry : public QObject {
public:
    Geometry(QWidget *window, const QString &file) : QObject(window), window_(window), file_(file) {}

    QString key() const { return window_->objectName() + QStringLiteral("/geometry"); }

    void restore() const
    {
        const QByteArray stored = QSettings(file_, QSettings::IniFormat).value(key()).toByteArray();
        if (!stored.isEmpty())
            window_->restoreGeometry(stored);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) {
            QSettings settings(file_, QSettings::IniFormat);
            settings.setValue(key(), window_->saveGeometry());
        }
        return false;
    }

private:
    QWidget *window_;
    QString file_;
};

}  // namespace

void rememberGeometry(QWidget *window, const QString &file)
{
    auto *g = new Geometry(window, file);
    g->restore();
    window->installEventFilter(g);
}

}  // namespace ui
