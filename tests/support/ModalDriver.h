#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal box from inside its own event loop: once a modal widget is up, `act` runs on it
// (look at it, press a button). Used by the tests of code that opens boxes and waits for them.
inline void whenModal(std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start();
}

inline QPushButton *buttonByText(QWidget *box, const QString &text)
{
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

inline QStringList buttonTexts(QWidget *box)
{
    QStringList texts;
    for (QPushButton *b : box->findChildren<QPushButton *>())
        texts << b->text();
    return texts;
}

// The message a box of the kit shows, with its line breaks.
inline QString boxMessage(QWidget *box)
{
    QWidget *text = box->findChild<QWidget *>(QStringLiteral("messageText"));
    return text ? text->property("plainText").toString() : QString();
}
