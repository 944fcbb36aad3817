#pragma once

#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QTimer>

#include <deque>
#include <functional>

// Answers every modal box that comes up while it lives, in order: each box is written down (title, text) and
// answered by the next step given ("确定" when none is left). An input box's step types its answer.
class ModalScript
{
public:
    struct Box {
        QString title;
        QString text;
        bool input = false;
    };

    ModalScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    // The next input box gets this answer ("确定"); a null text cancels it.
    void answer(const QString &text) { m_answers.push_back(text); }

    std::vector<Box> boxes;

private:
    void poll()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        auto *line = box->findChild<QLineEdit *>(QStringLiteral("inputLine"));
        boxes.push_back({box->windowTitle(), boxMessage(box), line != nullptr});
        if (line) {
            const QString answer = m_answers.empty() ? QString() : m_answers.front();
            if (!m_answers.empty())
                m_answers.pop_front();
            if (answer.isNull()) {
                buttonByText(box, QStringLiteral("取消"))->click();
                return;
            }
            line->setText(answer);
        }
        if (QPushButton *ok = buttonByText(box, QStringLiteral("确定")))
            ok->click();
        else
            box->close();
    }

    QTimer m_timer;
    std::deque<QString> m_answers;
};
