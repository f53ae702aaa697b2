#pragma once

#include <QLabel>
#include <QPixmap>

namespace lagerko {

// A picture scaled into the box with its proportions kept; a click on it
// emits clicked().
class SlikaRobe : public QLabel {
    Q_OBJECT
public:
    explicit SlikaRobe(QWidget *parent = nullptr);

    // The picture file shown (empty: none); a file that cannot be read shows nothing.
    void showFile(const QString &path);
    const QString &file() const { return file_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fit();
    QString file_;
    QPixmap picture_;
};

}  // namespace lagerko
