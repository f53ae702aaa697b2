/*
 * Asks modal questions: confirmations whose answer passes through the session's m.oli, and a
 * one-box dialog whose text comes back as an optional.
 */
#include "zuzaro/forms/core/questions.h"

#include "common/ui/upitaj.h"
#include "common/ui/uppercaseedit.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

bool ask(Session &s, QWidget *parent, ui::Upitaj::Question question)
{
    // Code that reads m.oli while the question is open finds "N", not the previous answer.
    s.m.oli = QStringLiteral("N");
    s.m.oli = ui::Upitaj::ask(parent, question);
    return s.m.oli == u"D";
}

}  // namespace

bool upitaj(Session &s, QWidget *parent)
{
    return ask(s, parent, ui::Upitaj::Question::Delete);
}

bool upitaj1(Session &s, QWidget *parent)
{
    return ask(s, parent, ui::Upitaj::Question::Sure);
}

std::optional<QString> askOne(QWidget *parent, const QString &name, const QString &title, const QString &label,
                              int width, const QString &button, const QString &start)
{
    // The dialog is on the stack and owns its widgets, so both returns free them.
    QDialog d(parent);
    d.setObjectName(name);
    d.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&d);
    if (!label.isEmpty())
        layout->addWidget(new QLabel(label, &d));
    auto *box = new ui::UpperCaseEdit(&d);
    box->setObjectName(QStringLiteral("tekst"));
    // A longer start text is cut: width 5 turns "ABCDEFG" into "ABCDE".
    box->setMaxLength(width);
    box->setText(start);
    box->selectAll();
    layout->addWidget(box);
    auto *press = new QPushButton(button, &d);
    press->setDefault(true);
    QObject::connect(press, &QPushButton::clicked, &d, &QDialog::accept);
    layout->addWidget(press);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // An empty box gives an empty string, which callers can tell from nullopt.
    return box->text();
}

}  // namespace zuzaro
