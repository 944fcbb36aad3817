/*
 * Builds the first-run balloon from three children placed inside the balloon's body: a gradient
 * title, a wrapped tip text and a "don't show again" box. The box's state goes to the dialog key
 * of setup.ini when the form is destroyed. showBlocking waits for the window to be exposed, paints
 * it and then sleeps the GUI thread.
 */
#include "app/FirstRunTip.h"

#include "app/Settings.h"
#include "kit/FlatCheckBox.h"
#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>

#include <chrono>
#include <thread>

FirstRunTip::FirstRunTip(const Platform::Services &, QWidget *parent)
    : BalloonForm(QStringLiteral("FirstRunTip"), QSize(246, 160), parent)
{
    // Children are placed relative to bodyRect, not the widget, so they stay inside the balloon's
    // frame; e.g. the title starts 6 pixels in and is 12 narrower, leaving 6 on each side.
    const QRect body = bodyRect();
    auto *title = new GradientLabel(QStringLiteral("Lumatrel"), QColor(255, 0, 0), QColor(0, 0, 255), this);
    QFont titleFont = KitStyle::songTi(22, true);
    titleFont.setItalic(true);
    title->setFont(titleFont);
    title->setGeometry(body.left() + 6, body.top() + 4, body.width() - 12, 28);
    // Title and text let mouse events through to the balloon, so only the check box takes clicks.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *text = new QLabel(QStringLiteral("软件可以自动伸缩，请将鼠标移到屏幕的左侧，即可呼出窗体。"), this);
    text->setWordWrap(true);
    text->setFont(KitStyle::songTi(13));
    text->setGeometry(body.left() + 8, body.top() + 36, body.width() - 16, 60);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_dontShowAgain = new FlatCheckBox(QStringLiteral("下次启动软件时不再显示"), this);
    m_dontShowAgain->setFont(KitStyle::songTi(12));
    m_dontShowAgain->setGeometry(body.left() + 8, body.bottom() - 24, body.width() - 16, 18);
    // Ticked by default: unless the user unticks it, onDestroying writes true and
    // MainWindow::showFirstRunTip skips the tip on the next start.
    m_dontShowAgain->setChecked(true);
}

void FirstRunTip::onDestroying()
{
    setupIni().writeBool("dialog", "dialog", m_dontShowAgain->isChecked());
}

void FirstRunTip::showBlocking(int milliseconds)
{
    show();
    // The window system maps the window asynchronously: let it become visible, then paint it before the
    // thread is blocked.
    QElapsedTimer mapping;
    mapping.start();
    // Polls events in 20 ms slices until the window is exposed, for at most one second; with no
    // native window it does not wait at all.
    while (windowHandle() && !windowHandle()->isExposed() && mapping.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // repaint paints at once, unlike update, so the tip is drawn before the sleep freezes the
    // event loop.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    hide();
}
