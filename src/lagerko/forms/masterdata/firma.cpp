#include "lagerko/forms/masterdata/firma.h"

#include "common/ui/enterkeys.h"
#include "common/ui/typedtext.h"
#include "common/ui/uppercaseedit.h"
#include "lagerko/proc/masterdata/company.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

struct Box {
    const char *field;
    const char *caption;
    QString PodaciFirme::*member;
    bool capitals = true;
    const char *mask = nullptr;
};

constexpr const char *kPhone = "000/000-000000000000";

// In the order of the form and of its Enter key.
const Box kBoxes[] = {
    {"naziv", "Naziv firme:", &PodaciFirme::naziv},
    {"naziv1", "", &PodaciFirme::naziv1},
    {"adresa", "Adresa:", &PodaciFirme::adresa},
    {"mesto", "Mesto:", &PodaciFirme::mesto},
    {"ptt", "Ptt broj:", &PodaciFirme::ptt, true, "00000"},
    {"tel1", "Telefon 1:", &PodaciFirme::tel1, true, kPhone},
    {"tel2", "Telefon 2:", &PodaciFirme::tel2, true, kPhone},
    {"mobilni", "Mobilni:", &PodaciFirme::mobilni, true, kPhone},
    {"fax", "Fax:", &PodaciFirme::fax, true, kPhone},
    {"email", "E-mail adresa:", &PodaciFirme::email, false},
    {"www", "Web adresa:", &PodaciFirme::www},
    {"ziro", "Ziro racun:", &PodaciFirme::ziro},
    {"maticni", "Maticni broj:", &PodaciFirme::maticni},
    {"registar", "Registarski broj:", &PodaciFirme::registar},
    {"delatnost", "Sifra delatnosti:", &PodaciFirme::delatnost},
    {"pib", "PIB:", &PodaciFirme::pib},
    {"pepdv", "PEPDV:", &PodaciFirme::pepdv},
};

}  // namespace

Firma::Firma(Session &s, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), s_(s), stored_(podaciFirme(s.db()))
{
    setObjectName(u"firma"_s);
    setWindowTitle(u"Podaci o firmi"_s);
    const data::Table &parame = s_.db().schema().at(u"parame"_s);

    auto *fields = new QFormLayout;
    for (const Box &b : kBoxes) {
        const QString field = QString::fromLatin1(b.field);
        QLineEdit *box = b.capitals ? new ui::UpperCaseEdit(this) : new QLineEdit(this);
        box->setObjectName(field);
        box->setMaxLength(parame.field(field)->width);
        if (b.mask)
            box->setInputMask(QString::fromLatin1(b.mask));
        box->setText(stored_.*b.member);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(std::min(box->maxLength(), 30), u'0')) + 16);
        fields->addRow(QString::fromLatin1(b.caption), box);
        boxes_ << box;
    }

    auto *accept = new QPushButton(u"Prihvati"_s, this);
    auto *cancel = new QPushButton(u"Odustani"_s, this);
    for (QPushButton *b : {accept, cancel})
        b->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &Firma::prihvati);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    boxes_.first()->setFocus();
}

void Firma::prihvati()
{
    // a box left as it was keeps the stored text, also one its pattern would not show whole
    PodaciFirme typed = stored_;
    for (qsizetype i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isModified())
            typed.*kBoxes[i].member = ui::typedText(*boxes_[i]);
    if (upisiFirmu(s_, typed))
        accept();
}

}  // namespace lagerko
