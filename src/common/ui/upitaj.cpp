/*
 * Asks a yes or no question in a modal window and keeps the answer as the letter "D" or "N". Both
 * buttons and the close box go through accept or reject, and QDialog passes either on to done, so
 * the letter is set in one place before ask reads it.
 */
#include "common/ui/upitaj.h"

#include "common/ui/enterkeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

Upitaj::Upitaj(QWidget *parent, Question question)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    const bool sure = question == Question::Sure;
    setObjectName(sure ? QStringLiteral("upitaj1") : QStringLiteral("upitaj"));
    setWindowTitle(QStringLiteral("Pitanje??????????"));
    setModal(true);

    auto *yes = new QPushButton(QStringLiteral("Da"), this);
    auto *no = new QPushButton(QStringLiteral("NE"), this);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(sure ? QStringLiteral("Da li ste sigurni?")
                                      : QStringLiteral("Da li ste sigurni da zelite obrisati...?"),
                                 this));
    layout->addLayout(buttons);

    // Focus is set last, once both buttons exist and the Enter keys are installed, so the window
    // opens on the refusing answer.
    no->setDefault(true);
    installEnterKeys(this);
    no->setFocus();
}

void Upitaj::done(int result)
{
    // Only Accepted gives "D"; other result codes count as a refusal.
    answer_ = result == QDialog::Accepted ? QStringLiteral("D") : QStringLiteral("N");
    QDialog::done(result);
}

QString Upitaj::ask(QWidget *parent, Question question)
{
    Upitaj dialog(parent, question);
    dialog.exec();
    return dialog.answer();
}

}  // namespace ui
