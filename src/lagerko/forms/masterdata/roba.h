#pragma once

#include "lagerko/forms/shared/programregister.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lagerko {

class Kljucne;
class SlikaRobe;

// "Roba": the goods register and the goods pick-list of the whole program.
// Beside the list: the stock and prices of the current article in the
// warehouse m.magacin, its key words and its picture. A new article gets its
// fiscal number and a stock row in every warehouse; a changed code goes
// through the code replacement; an article in use is not deleted.
class Roba : public ProgramRegister {
    Q_OBJECT
public:
    explicit Roba(Session &s, QWidget *parent = nullptr, Opened opened = Opened::FromMenu);

protected:
    void rowShown(const data::RegisterRecord &row) override;
    void takenOver(const data::RegisterRecord &row) override;
    void found(int which, const QString &value) override;
    void modeEntered(Mode m) override;
    void addDetails(QList<data::RegisterRecord> &rows) const override;
    std::optional<QString> codeOffered(const ui::RegisterField &f) override;
    void codeChosen(const ui::RegisterField &f, const QString &code, const QString &name) override;
    Written write(const Entry &entry) override;
    bool removeEntry(const data::RegisterRecord &row) override;

private:
    void setArticle(const data::RegisterRecord &row);
    void listaBezSlike();
    void proveraNaziva();
    void kopiranje();
    void pokaziSliku();
    void oznaka(const QPoint &at);

    QString sifrob_;  // the article shown
    QLineEdit *mpcena_, *nabavna_, *vpcena_, *vpcenaPdv_;
    Kljucne *kljucne_;
    SlikaRobe *slika_;
    QLabel *testira_;
    QList<QPushButton *> batch_;
};

}  // namespace lagerko
