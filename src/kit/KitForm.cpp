/*
 * Base window: frameless, fixed size and filled with the face colour inside a one-pixel frame. A
 * caption strip can cover the top band. showModal runs a nested event loop, which closeEvent quits
 * once the close is accepted, and closed is then emitted.
 */
#include "kit/KitForm.h"

#include "kit/CaptionStrip.h"
#include "kit/KitStyle.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>

KitForm::KitForm(const QString &name, const QString &title, QSize clientSize, Caption caption,
                 QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(title);
    setFixedSize(clientSize);
    setFont(KitStyle::songTi(13));
    if (caption == Caption::Strip) {
        m_caption = new CaptionStrip(this);
        m_caption->setTitle(title);
        // The strip spans the full width and covers the top kCaptionHeight pixels.
        m_caption->setGeometry(0, 0, clientSize.width(), kCaptionHeight);
    }
}

KitForm::~KitForm() = default;

void KitForm::showModal()
{
    QEventLoop loop;
    // Stored so that closeEvent can quit this loop. It is cleared after exec returns, because the
    // loop lives on this stack frame.
    m_modalLoop = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
}

void KitForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // An ignored close leaves the modal loop running and emits nothing.
    if (!event->isAccepted())
        return;
    if (m_modalLoop)
        m_modalLoop->quit();
    emit closed();
}

void KitForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), KitStyle::faceColor());
    // A crisp 1-pixel frame so a borderless window stands apart from what lies behind it.
    painter.setPen(KitStyle::frameColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
