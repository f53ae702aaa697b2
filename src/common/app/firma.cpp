/*
 * Edits a company's data in boxes built by walking firmFields() and kBoxes side by side. The
 * constructor fills the boxes from loaded_, typed() lays the modified ones over a copy of it, and
 * prihvati() passes both to the subclass's write(). The modified flag of each box carries the
 * logic: it decides what is written and what another workstation's save may replace on screen.
 */
#include "common/app/firma.h"

#include "common/ui/enterkeys.h"
#include "common/ui/registerform.h"
#include "common/ui/typedtext.h"
#include "common/ui/uppercaseedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace {

using namespace Qt::StringLiterals;

// Look of one box, matched to its field by position alone, so a field added to firmFields() needs
// its row here at the same place.
struct Box {
    const char *caption;  // empty: the line under the box before it
    bool capitals = true;
    const char *mask = nullptr;
};

// In a Qt input mask 0 permits a digit without requiring one, so a short or empty number is
// accepted; the slash and the hyphen are fixed.
constexpr const char *kPhone = "000/000-000000000000";

// The boxes of firmFields(), in its order, which is the order of the Enter key.
const Box kBoxes[] = {
    {"Naziv firme:"},
    {""},
    {"Adresa:"},
    {"Mesto:"},
    {"Ptt broj:", true, "00000"},
    {"Telefon 1:", true, kPhone},
    {"Telefon 2:", true, kPhone},
    {"Mobilni:", true, kPhone},
    {"Fax:", true, kPhone},
    {"E-mail adresa:", false},
    {"Web adresa:"},
    {"Ziro racun:"},
    {"Maticni broj:"},
    {"Registarski broj:"},
    {"Sifra delatnosti:"},
    {nullptr},  // the tax number, as the program labels it
    {"PEPDV:"},
};

}  // namespace

Firma::Firma(const data::Table &parame, PodaciFirme loaded, const QString &pibCaption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), loaded_(std::move(loaded))
{
    setObjectName(u"firma"_s);
    setWindowTitle(u"Podaci o firmi"_s);
    const auto &fields = firmFields().entries();
    Q_ASSERT(fields.size() == qsizetype(std::size(kBoxes)));

    auto *form = new QFormLayout;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Box &b = kBoxes[i];
        const QString &field = fields[i].field;
        QLineEdit *box = b.capitals ? new ui::UpperCaseEdit(this) : new QLineEdit(this);
        box->setObjectName(field);
        // Has to come before the mask, which brings its own length as the limit.
        box->setMaxLength(parame.field(field)->width);
        if (b.mask)
            box->setInputMask(QString::fromLatin1(b.mask));
        // setText() also clears the modified flag, so a freshly loaded box counts as untouched.
        box->setText(firmFields().value(loaded_, field).toString());
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(std::min(box->maxLength(), 30), u'0')) + 16);
        const QString caption = b.caption ? QString::fromLatin1(b.caption) : pibCaption;
        form->addRow(caption, box);
        boxes_ << box;
        // A box without a caption takes the one before it, so both name boxes are reported as
        // "Naziv firme".
        captions_ << QString(caption.isEmpty() ? captions_.last() : caption).remove(u':');
    }

    auto *accept = new QPushButton(u"Prihvati"_s, this);
    auto *cancel = new QPushButton(u"Odustani"_s, this);
    // Keeps Enter from pressing a button while the user is moving through the boxes.
    for (QPushButton *b : {accept, cancel})
        b->setAutoDefault(false);
    connect(accept, &QPushButton::clicked, this, &Firma::prihvati);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    ui::installEnterKeys(this);
    boxes_.first()->setFocus();
}

PodaciFirme Firma::typed() const
{
    // a box left as it was keeps the stored text, also one its pattern would not show whole
    PodaciFirme f = loaded_;
    const auto &fields = firmFields().entries();
    for (qsizetype i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isModified())
            firmFields().setValue(f, fields[i].field, ui::typedText(*boxes_[i]));
    return f;
}

void Firma::prihvati()
{
    const FirmWritten w = write(typed(), loaded_);
    if (w.outcome == FirmWritten::Outcome::Written) {
        accept();
        return;
    }
    // On any other outcome the dialog stays open with the typed data, and loaded_ is unchanged.
    if (w.outcome != FirmWritten::Outcome::Changed)
        return;
    // The other save stands: the boxes not typed into show it, and what was
    // typed stays for a knowing second "Prihvati".
    QStringList changed;
    const auto &fields = firmFields().entries();
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        const QString now = firmFields().value(w.now, fields[i].field).toString();
        if (now == firmFields().value(loaded_, fields[i].field).toString())
            continue;
        if (!changed.contains(captions_[i]))
            changed << captions_[i];
        // The flag stays clear after this, so the box still counts as not typed into.
        if (!boxes_[i]->isModified())
            boxes_[i]->setText(now);
    }
    // The next attempt starts from the row as it now stands. With the old values kept, typed()
    // would put them back in the untouched fields and undo the other save.
    loaded_ = w.now;
    message(u"Obavestenje"_s, ui::changedMeanwhileMessage(changed.join(u", "_s), u"Prihvati"_s));
    boxes_.first()->setFocus();
}

}  // namespace app
