/*
 * The main sidebar window. The constructor builds the sidebar, the menu, the text drop target and
 * two 50 ms docking timers. FormCreate then registers the drop control, makes the window a dock
 * window and topmost, creates the clip folder, loads the nine hotkey slot captions and registers
 * hot keys. Timer1 checks where the cursor is: over this form it stops Timer2 and moves the
 * sidebar to its shown position; anywhere else it starts Timer2, which steps the sidebar toward
 * hidden. Closing unregisters the hot keys and quits; FormDestroy revokes the drop target and
 * writes the slots back.
 */
#include "app/Unit1.h"

#include "app/Docking.h"
#include "app/FormSet.h"
#include "app/Settings.h"
#include "app/Unit4.h"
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

TForm1::TForm1(const Platform::Services &services, const FormSet &forms, QWidget *parent)
    : KitForm(QStringLiteral("Form1"), QStringLiteral("Lumatrel V05.04.15"), kClientSize, Caption::Strip,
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
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer1->start();
    Timer2->start();
}

TForm1::~TForm1() = default;

// The drop target needs DCOutBar1, which the constructor's createSidebar builds; the dock and
// topmost calls pass winId(), which makes Qt create the native window.
void TForm1::FormCreate()
{
    DropTextTarget1.RegisterControl(QtDropControl::of(DCOutBar1));
    makeDockWindow();
    makeTopmost();
    createClipFolder();
    loadSlots();
    registerHotKeys();
}

void TForm1::makeDockWindow()
{
    if (m_services.windows)
        m_services.windows->setDockWindow(static_cast<Platform::WindowId>(winId()));
}

void TForm1::makeTopmost()
{
    if (m_services.windows)
        m_services.windows->setTopmost(static_cast<Platform::WindowId>(winId()));
}

void TForm1::setLeft(int left)
{
    if (x() != left)
        move(left, y());
}

// Maps the screen point to one of this program's window ids and returns the object name of that
// widget's top-level window. The result is empty without window services, without a window there,
// or when QWidget::find knows no widget for the id.
QString TForm1::TopFormNameAt(Platform::ScreenPoint point) const
{
    if (!m_services.windows)
        return {};
    const auto id = m_services.windows->programWindowAt(point);
    const QWidget *widget = id ? QWidget::find(static_cast<WId>(id)) : nullptr;
    return widget ? widget->window()->objectName() : QString();
}

void TForm1::Timer1Timer()
{
    if (Docking::reappliesTopmost(x()))
        makeTopmost();
    const QString name = m_services.windows ? TopFormNameAt(m_services.windows->cursorPos()) : QString();
    // Only this form's own name counts as "over the sidebar"; a point over another of the
    // program's windows, such as the tip, lets it hide.
    if (name == Name()) {
        Timer2->stop();
        setLeft(Docking::kShownLeft);
    } else if (!Timer2->isActive()) {
        // Enabling a running timer leaves it running: a restart every tick would keep it from firing.
        Timer2->start();
    }
}

void TForm1::Timer2Timer()
{
    // An empty step leaves the position as it is.
    if (const auto left = Docking::hideStep(x(), width()))
        setLeft(*left);
}

void TForm1::createClipFolder()
{
    // One directory, never its parents; a failure (a file named "clip", say) is not reported.
    const std::string path = Ansi::nativePath(ProgramFolder() + "clip");
    struct stat info {
    };
    // An existing directory is kept. Otherwise mkdir is tried with 0777, which the umask reduces,
    // and its result is not checked.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return;
    ::mkdir(path.c_str(), 0777);
}

void TForm1::loadSlots()
{
    const TIniFile ini = setupIni();
    // Each slot k reads key "0" to "8" of section "hotkey", empty when missing, and is appended as
    // a new list item.
    for (int k = 0; k < 9; ++k) {
        TDCVertListItem *slot = DCOutBarVertListView3->Items().Add();
        slot->setCaption(ini.ReadString("hotkey", std::to_string(k), ""));
        slot->setImageIndex(0);
    }
}

void TForm1::saveSlots()
{
    TIniFile ini = setupIni();
    const auto &items = DCOutBarVertListView3->Items();
    // Key k is written from item k+1, so item 0 is never stored. With 9 items, keys 0 to 7 are
    // written and k=8 then throws "(9)" before the last key is written.
    for (int k = 0; k < 9; ++k) {
        // Slots that were never loaded (the creation stopped early) must not overwrite the stored ones.
        if (k + 1 >= items.Count())
            throw AppError(formatMessage("列表索引越界 (%d)", k + 1));
        ini.WriteString("hotkey", std::to_string(k), items[k + 1]->Caption());
    }
}

AnsiString TForm1::slotCaption(int n) const
{
    const auto &items = DCOutBarVertListView3->Items();
    // Slots count from 1; any n outside 1 to Count-1 gives an empty caption.
    return (n >= 1 && n < items.Count()) ? items[n]->Caption() : AnsiString();
}

void TForm1::ShowFirstTime()
{
    // The tip may block here before the window is centred and shown.
    FormShow();
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // Centres on the primary screen: a 1920-pixel-wide screen and a 200-pixel-wide window give x =
    // 860.
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    show();
}

void TForm1::FormShow()
{
    // TForm4::FormDestroy sets this flag, so the tip shows only until the tip form has been
    // destroyed once.
    if (setupIni().ReadBool("dialog", "dialog", false))
        return;
    // The cast assumes form 4 of the set is the tip form.
    auto *tip = static_cast<TForm4 *>(m_forms.form(4));
    if (!tip)
        return;
    tip->move(4, y() + 50);
    tip->ShowBlocking(tipMilliseconds);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    KitForm::closeEvent(event);
    // The application does not quit on its last window, so closing this form ends the event loop
    // here.
    QCoreApplication::quit();
}

void TForm1::FormClose()
{
    unregisterHotKeys();
}

void TForm1::FormDestroy()
{
    DropTextTarget1.RevokeControl();
    // saveSlots can throw AppError when the list holds too few items.
    saveSlots();
}
