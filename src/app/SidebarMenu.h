#pragma once

#include "platform/Shell.h"

#include <QObject>

class FormSet;
class QAction;
class QWidget;
class XPMenu;

// The sidebar's context menu: the About window, a mail to the author and the maker's web site.
class SidebarMenu : public QObject
{
    Q_OBJECT
public:
    SidebarMenu(const FormSet &forms, Platform::Shell *shell, QWidget *sidebar);

    // Opens the menu just right of the sidebar, at the pointer's height.
    void popUp();

    void onAboutTriggered();
    void onContactTriggered();
    void onSiteTriggered();

    XPMenu *menu() const { return m_menu; }
    QAction *aboutAction() const { return m_aboutAction; }
    QAction *contactAction() const { return m_contactAction; }
    QAction *siteAction() const { return m_siteAction; }

private:
    const FormSet &m_forms;
    Platform::Shell *m_shell;
    QWidget *m_sidebar;
    XPMenu *m_menu;
    QAction *m_aboutAction;
    QAction *m_contactAction;
    QAction *m_siteAction;
};
