/*
 * Lists the key words of one article and stores a word when its box loses the focus, with no save
 * button. showArticle() sets the article and start() opens the box for a new or a changed word;
 * the event filter then sees the focus go and calls wordLeft(), which writes, reloads and emits
 * finished(). mode_ tells whether the box is open, and words_ holds the rows in the order they
 * were put in the list, so a row number serves for both.
 */
#include "lagerko/forms/masterdata/kljucne.h"

#include "common/ui/grid.h"
#include "common/ui/uppercaseedit.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {
namespace {

constexpr int kWordWidth = 20;  // kljucne.rec

}  // namespace

Kljucne::Kljucne(Session &s, QWidget *parent) : QWidget(parent), s_(s)
{
    setObjectName(QStringLiteral("kljucnereci"));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("kljucsifra"));
    code_->setReadOnly(true);
    code_->setFocusPolicy(Qt::NoFocus);
    word_ = new ui::UpperCaseEdit(this);
    word_->setObjectName(QStringLiteral("rec"));
    word_->setMaxLength(kWordWidth);
    word_->setReadOnly(true);
    // Without this filter no typed word would be stored.
    word_->installEventFilter(this);

    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Sifra robe"), QStringLiteral("Kljucna rec")});
    list_ = ui::makeGrid(model_, this, QStringLiteral("reci"));
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Kljucne::chosen);

    const auto button = [this](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    unos_ = button(QStringLiteral("Unos"), QStringLiteral("unosreci"));
    izmeni_ = button(QStringLiteral("Izmeni"), QStringLiteral("izmenireci"));
    obrisi_ = button(QStringLiteral("Obrisi"), QStringLiteral("obrisireci"));
    connect(unos_, &QPushButton::clicked, this, [this] { start(Mode::Add); });
    connect(izmeni_, &QPushButton::clicked, this, [this] { start(Mode::Change); });
    connect(obrisi_, &QPushButton::clicked, this, &Kljucne::obrisi);

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Sifra:"), code_);
    boxes->addRow(QStringLiteral("Kljucna rec:"), word_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(unos_);
    buttons->addWidget(izmeni_);
    buttons->addWidget(obrisi_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(boxes);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void Kljucne::setEditingAllowed(bool allowed)
{
    for (QPushButton *b : {unos_, izmeni_, obrisi_})
        b->setVisible(allowed);
}

// A word still open here is dropped, not stored: the mode ends before the reload clears the box.
void Kljucne::showArticle(const QString &sifrob)
{
    sifrob_ = sifrob;
    mode_ = Mode::None;
    refresh();
}

void Kljucne::refresh()
{
    // words_ is replaced before the model is emptied, because emptying it can move the current row
    // and call chosen(), which reads words_.
    words_ = kljucneReci(s_.db(), sifrob_);
    model_->setRowCount(0);
    for (const KljucnaRec &w : std::as_const(words_))
        model_->appendRow({new QStandardItem(sifrob_), new QStandardItem(w.rec)});
    code_->setText(sifrob_);
    word_->clear();
    word_->setReadOnly(true);
}

void Kljucne::chosen()
{
    const int row = list_->currentIndex().row();
    // The list may change its row while a word is being typed; only outside an entry does the
    // row's word go into the box.
    if (mode_ == Mode::None && row >= 0 && row < words_.size())
        word_->setText(words_[row].rec);
}

void Kljucne::start(Mode m)
{
    if (sifrob_.trimmed().isEmpty())
        return;
    const int row = list_->currentIndex().row();
    if (m == Mode::Change && (row < 0 || row >= words_.size()))
        return;
    mode_ = m;
    // Add has no row to change, so changing_ is 0. Change remembers the id, which stays right even
    // if the list moves to another row before the box is left.
    changing_ = m == Mode::Change ? words_[row].id : 0;
    word_->setText(m == Mode::Change ? words_[row].rec : QString());
    word_->setReadOnly(false);
    word_->setFocus();
}

// Once the window is hidden, a lost focus stores nothing, so a word still open then is dropped.
bool Kljucne::eventFilter(QObject *watched, QEvent *e)
{
    // another window coming to the front (a message) does not leave the box
    if (watched == word_ && e->type() == QEvent::FocusOut && mode_ != Mode::None && window()->isVisible()) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            wordLeft();
    }
    return QWidget::eventFilter(watched, e);
}

void Kljucne::wordLeft()
{
    // the word is stored once: the mode ends before anything is shown
    const Mode m = mode_;
    mode_ = Mode::None;
    const QString word = word_->text();
    if (m == Mode::Add)
        dodajKljucnu(s_, sifrob_, word);
    else
        izmeniKljucnu(s_, changing_, word);
    refresh();
    emit finished();
}

void Kljucne::obrisi()
{
    const int row = list_->currentIndex().row();
    if (mode_ != Mode::None || row < 0 || row >= words_.size())
        return;
    // The id comes from words_, which is why the row was checked against its size; the reload then
    // brings list and words back in step.
    obrisiKljucnu(s_, words_[row].id);
    refresh();
    emit finished();
}

}  // namespace lagerko
