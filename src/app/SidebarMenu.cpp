/*
 * Builds the sidebar's context menu and answers its three actions, placing each window relative to
 * the sidebar widget given at construction. The menu and this object both have the sidebar as
 * parent. popUp opens the menu one pixel right of the sidebar, at the pointer's height.
 */
#include "app/SidebarMenu.h"

#include "app/FormSet.h"
#include "app/Maker.h"
#include "app/SidebarArt.h"
#include "app/SidebarPlaces.h"
#include "kit/KitForm.h"
#include "kit/MessageBoxes.h"
#include "kit/XPMenu.h"

#include <QCursor>

SidebarMenu::SidebarMenu(const FormSet &forms, Platform::Shell *shell, QWidget *sidebar)
    : QObject(sidebar), m_forms(forms), m_shell(shell), m_sidebar(sidebar), m_menu(new XPMenu(sidebar))
{
    const QList<QPixmap> icons = SidebarArt::icons();
    m_aboutAction = m_menu->addAction(QIcon(icons.value(3)), QStringLiteral("关于软件"));
    m_menu->addSeparator();
    m_contactAction = m_menu->addAction(QIcon(icons.value(1)), QStringLiteral("联系软件作者"));
    m_siteAction = m_menu->addAction(QIcon(icons.value(2)), QStringLiteral("下载更多精彩软件"));
    connect(m_aboutAction, &QAction::triggered, this, &SidebarMenu::onAboutTriggered);
    connect(m_contactAction, &QAction::triggered, this, &SidebarMenu::onContactTriggered);
    connect(m_siteAction, &QAction::triggered, this, &SidebarMenu::onSiteTriggered);
}

void SidebarMenu::popUp()
{
    m_menu->popup(QPoint(SidebarPlaces::beside(m_sidebar).x(), QCursor::pos().y()));
}

void SidebarMenu::onAboutTriggered()
{
    // Form 16 comes up 100 pixels right of the sidebar, top aligned, and blocks until it is
    // closed.
    KitForm *about = m_forms.form(16);
    about->move(SidebarPlaces::beside(m_sidebar, 100));
    about->showModal();
}

void SidebarMenu::onContactTriggered()
{
    // The mail client opens only on a Yes, and the mail gets a fixed subject through
    // Maker::mailTo.
    if (Kit::showTypedBox(
            QStringLiteral("任何意见、建议、疑问、看法……\r请及时联系作者？\r\r马上给作者发送电子邮件？"),
            Kit::BoxKind::Confirmation, Kit::YesButton | Kit::NoButton) != Kit::Answer::Yes)
        return;
    m_shell->openDocument(Maker::mailTo(QStringLiteral("联系〖Lumatrel〗")).toStdString());
}

void SidebarMenu::onSiteTriggered()
{
    if (Kit::showTypedBox(
            QStringLiteral("Orvane电脑工作室提供各类精品下载……\r\r马上访问〖Orvane电脑〗网站？"),
            Kit::BoxKind::Confirmation, Kit::YesButton | Kit::NoButton) != Kit::Answer::Yes)
        return;
    m_shell->openDocument(Maker::webSite().toStdString());
}
