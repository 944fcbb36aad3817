/*
 * The first-run tip. Destroying it records in the setup file that it has been shown, and the main
 * window's FormShow then skips it.
 */
#include "app/Unit4.h"

#include "app/Settings.h"

#include <chrono>
#include <thread>

TForm4::TForm4(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form4"), QString(), QSize(246, 160), Caption::None, parent)
{
}

void TForm4::FormDestroy() { setupIni().WriteBool("dialog", "dialog", true); }

void TForm4::ShowBlocking(int milliseconds)
{
    show();
    repaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    hide();
}
