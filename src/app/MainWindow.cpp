#include "app/MainWindow.h"

#include "app/Docking.h"
#include "app/FormSet.h"
#include "app/Settings.h"
#include "app/FirstRunTip.h"
#include "base/AppError.h"
#include "clips/QtDropControl.h"
#include "widgets/dcOutBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>

MainWindow::MainWindow(const Platform::Services &services, const FormSet &forms, QWidget *parent)
    : KitForm(QStringLiteral("MainWindow"), QStringLiteral("Lumatrel V05.04.15"), kClientSize, Caption::Strip,
              parent),
      m_services(services), m_forms(forms)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    move(kDesignedPos);
    createSidebar();
    createPopupMenu();

    DropTextTarget1.setDragtypes({dtCopy, dtMove, dtLink});
    DropTextTarget1.setGetDataOnEnter(true);
    DropTextTarget1.OnDrop = [this](TDropTarget *sender, Drop::ShiftState shift, Drop::Point point,
                                    Ole::DWORD &effect) {
        DropTextTarget1Drop(sender, shift, point, effect);
    };

    // Both docking timers run from the creation on; their ticks are handled once the event loop runs.
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    for (QTimer *timer : {Timer1, Timer2})
        timer->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &MainWindow::Timer2Timer);
    Timer1->start();
    Timer2->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::FormCreate()
{
    DropTextTarget1.RegisterControl(QtDropControl::of(DCOutBar1));
    makeDockWindow();
    makeTopmost();
    createClipFolder();
    loadSlots();
    registerHotKeys();
}

void MainWindow::makeDockWindow()
{
    if (m_services.windows)
        m_services.windows->setDockWindow(static_cast<Platform::WindowId>(winId()));
}

void MainWindow::makeTopmost()
{
    if (m_services.windows)
        m_services.windows->setTopmost(static_cast<Platform::WindowId>(winId()));
}

void MainWindow::setLeft(int left)
{
    if (x() != left)
        move(left, y());
}

QString MainWindow::TopFormNameAt(Platform::ScreenPoint point) const
{
    if (!m_services.windows)
        return {};
    const auto id = m_services.windows->programWindowAt(point);
    const QWidget *widget = id ? QWidget::find(static_cast<WId>(id)) : nullptr;
    return widget ? widget->window()->objectName() : QString();
}

void MainWindow::Timer1Timer()
{
    if (Docking::reappliesTopmost(x()))
        makeTopmost();
    const QString name = m_services.windows ? TopFormNameAt(m_services.windows->cursorPos()) : QString();
    if (name == Name()) {
        Timer2->stop();
        setLeft(Docking::kShownLeft);
    } else if (!Timer2->isActive()) {
        // Enabling a running timer leaves it running: a restart every tick would keep it from firing.
        Timer2->start();
    }
}

void MainWindow::Timer2Timer()
{
    if (const auto left = Docking::hideStep(x(), width()))
        setLeft(*left);
}

void MainWindow::createClipFolder()
{
    // One directory, never its parents; a failure (a file named "clip", say) is not reported.
    const std::string path = Ansi::nativePath(programFolder() + "clip");
    struct stat info {
    };
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return;
    ::mkdir(path.c_str(), 0777);
}

void MainWindow::loadSlots()
{
    const IniFile ini = setupIni();
    for (int k = 0; k < 9; ++k) {
        ItemListItem *slot = DCOutBarVertListView3->Items().Add();
        slot->setCaption(ini.readString("hotkey", std::to_string(k), ""));
        slot->setImageIndex(0);
    }
}

void MainWindow::saveSlots()
{
    IniFile ini = setupIni();
    const auto &items = DCOutBarVertListView3->Items();
    for (int k = 0; k < 9; ++k) {
        // Slots that were never loaded (the creation stopped early) must not overwrite the stored ones.
        if (k + 1 >= items.Count())
            throw AppError(formatMessage("列表索引越界 (%d)", k + 1));
        ini.writeString("hotkey", std::to_string(k), items[k + 1]->Caption());
    }
}

AnsiString MainWindow::slotCaption(int n) const
{
    const auto &items = DCOutBarVertListView3->Items();
    return (n >= 1 && n < items.Count()) ? items[n]->Caption() : AnsiString();
}

void MainWindow::ShowFirstTime()
{
    FormShow();
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    show();
}

void MainWindow::FormShow()
{
    if (setupIni().readBool("dialog", "dialog", false))
        return;
    auto *tip = static_cast<FirstRunTip *>(m_forms.form(4));
    if (!tip)
        return;
    tip->move(4, y() + 50);
    tip->ShowBlocking(tipMilliseconds);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    FormClose();
    KitForm::closeEvent(event);
    QCoreApplication::quit();
}

void MainWindow::FormClose()
{
    unregisterHotKeys();
}

void MainWindow::FormDestroy()
{
    DropTextTarget1.RevokeControl();
    saveSlots();
}
