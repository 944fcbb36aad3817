/*
 * Checks start-up and exit through the fixture. createForms builds the sixteen numbered forms. The
 * main window shows a first-run tip unless the stored dialog value is a non-zero number, and
 * destroyAll writes the settings, with the tip's section before the main window's. Tests seed
 * setup.ini before createForms and read it back after destruction; failures appear as texts in the
 * fixture's errors list. Where a test runs several rounds, forms.reset() comes before the next
 * createForms.
 */
#include "AppFixture.h"
#include "app/FirstRunTip.h"
#include "kit/FlatCheckBox.h"

#include <QElapsedTimer>
#include <QEvent>
#include <filesystem>

namespace {

class Startup : public AppFixture
{
protected:
    // Counts how often window n is shown.
    int &watchShows(int n)
    {
        auto *counter = new ShowCounter(forms->form(n));
        return counter->shows;
    }

    struct ShowCounter : QObject {
        // Installs itself as the event filter of the object it is a child of.
        explicit ShowCounter(QObject *watched) : QObject(watched) { watched->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Counts Show events and returns false, so the form still gets every event.
            shows += event->type() == QEvent::Show;
            return false;
        }
        int shows = 0;
    };

    // Builds the file the exit leaves in a fresh folder: the dialog section, a blank line, then
    // the hotkey section with keys 0 to 8 all empty, every line ending in CRLF.
    std::string expectedSetupAfterExit(const std::string &dialog = "1") const
    {
        std::string text = "[dialog]\r\ndialog=" + dialog + "\r\n\r\n[hotkey]\r\n";
        for (int k = 0; k < 9; ++k)
            text += std::to_string(k) + "=\r\n";
        return text;
    }
};

TEST_F(Startup, CreatesTheSixteenWindowsInOrderWithTheirNamesSizesAndTitles)
{
    struct Case {
        int n;
        QSize size;
        const char *title;
        const char *name;
    };
    const Case cases[] = {
        {1, {184, 453}, "Lumatrel V05.04.15", "MainWindow"},
        {2, {251, 161}, "", "ClipHelpBalloon"},
        {3, {400, 281}, "Lumatrel", "ClipManager"},
        {4, {246, 160}, "", "FirstRunTip"},
        {5, {460, 453}, "更多实用书签", "BookmarksBrowser"}, // as tall as the sidebar, set at creation
        {6, {422, 453}, "精彩网络电子杂志", "MagazineBrowser"},
        {7, {335, 252}, "系统开机程序清理", "StartupCleaner"},
        {8, {348, 345}, "系统加载进程清理", "ProcessCleaner"},
        {9, {448, 308}, "系统垃圾文件清理", "JunkCleaner"},
        {10, {406, 370}, "系统硬件信息检测", "HardwareWindow"},
        {11, {329, 456}, "系统浏览器项设置", "BrowserSwitches"},
        {12, {317, 256}, "系统时间检测", "TimeWindow"},
        {13, {329, 198}, "系统相关属相项目设置", "SettingsShortcuts"},
        {14, {368, 285}, "系统内存整理优化", "MemoryOptimizer"},
        {15, {371, 390}, "高速在线电视", "TvBrowser"},
        {16, {398, 349}, "关于软件", "AboutWindow"},
    };
    createForms();
    for (const auto &c : cases) {
        KitForm *form = forms->form(c.n);
        ASSERT_NE(form, nullptr) << c.n;
        EXPECT_EQ(form->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(form->size(), c.size) << c.n;
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.title)) << c.n;
        EXPECT_FALSE(form->isVisible()) << "only the main window is shown, and only by the start-up";
    }
    EXPECT_TRUE(errors.isEmpty());
}

// setTipDuration(3000) makes showAtStart block for at least 3000 ms while the tip is up.
// Afterwards the tip is hidden at (4, 180) with its box checked, and the main window is visible.
TEST_F(Startup, FirstStartShowsTheTipThenExitWritesTheSettingsInReverseOrder)
{
    createForms();
    int &tipShows = watchShows(4);
    MainWindow &main = mainWindow();
    main.setTipDuration(3000);
    QElapsedTimer blocked;
    blocked.start();
    main.showAtStart();
    EXPECT_GE(blocked.elapsed(), 3000) << "the tip blocks the program for three seconds";
    EXPECT_EQ(tipShows, 1);
    EXPECT_EQ(forms->form(4)->pos(), QPoint(4, 180));
    EXPECT_FALSE(forms->form(4)->isVisible());
    EXPECT_TRUE(static_cast<FirstRunTip *>(forms->form(4))->dontShowAgainBox()->isChecked());
    EXPECT_TRUE(main.isVisible());

    forms->destroyAll();
    // The tip is destroyed before the main window, so its section comes first.
    EXPECT_EQ(programFolder.read("setup.ini"), expectedSetupAfterExit());
    EXPECT_TRUE(errors.isEmpty());

    // This round reads the file the first exit wrote, which has dialog=1, so no tip may show.
    createForms();
    int &laterShows = watchShows(4);
    mainWindow().showAtStart();
    EXPECT_EQ(laterShows, 0) << "no tip after a normal exit";
}

TEST_F(Startup, TheTipShowsForEveryValueThatIsNotANonZeroNumber)
{
    // "0", a word, an empty value and "1x" (a number followed by a letter) all count as no
    // non-zero number, so each shows the tip.
    for (const char *value : {"0", "no", "", "1x"}) {
        forms.reset(); // the exit of the previous round writes its own settings
        programFolder.write("setup.ini", std::string("[dialog]\r\ndialog=") + value + "\r\n");
        createForms();
        int &tipShows = watchShows(4);
        // A duration of 1 keeps the four rounds from blocking for long.
        mainWindow().setTipDuration(1);
        mainWindow().showFirstRunTip();
        EXPECT_EQ(tipShows, 1) << '"' << value << '"';
    }
}

TEST_F(Startup, SlotsComeFromTheSettingsAndGoBackAtExit)
{
    programFolder.write("setup.ini",
                        "[dialog]\r\ndialog=1\r\n[hotkey]\r\n0=CTRL+1 hello\r\n4=CTRL+5 \xD6\xD0\r\n");
    createForms();
    // Hotkey key k fills slot k + 1, so key 0 is slot 1 and key 4 is slot 5; bytes outside ASCII
    // stay as they are.
    EXPECT_EQ(mainWindow().quickPaste().slotCaption(1), "CTRL+1 hello");
    EXPECT_EQ(mainWindow().quickPaste().slotCaption(5), "CTRL+5 \xD6\xD0");
    // Slot 2 has no key 1 in the file, so its caption is empty.
    EXPECT_EQ(mainWindow().quickPaste().slotCaption(2), "");
    forms->destroyAll();
    const std::string saved = programFolder.read("setup.ini");
    EXPECT_NE(saved.find("0=CTRL+1 hello\r\n"), std::string::npos);
    EXPECT_NE(saved.find("4=CTRL+5 \xD6\xD0\r\n"), std::string::npos);
    // At exit all nine keys are written, so key 8, never stored, appears with an empty value.
    EXPECT_NE(saved.find("8=\r\n"), std::string::npos);
}

TEST_F(Startup, AFailedSettingsWriteIsReportedAndTheExitGoesOn)
{
    // A folder at the settings path makes every write of the file fail.
    std::filesystem::create_directory(programFolder.file("setup.ini"));
    createForms();
    forms->destroyAll();
    const QString expected =
        QStringLiteral("写 %1 失败").arg(QString::fromStdString(programFolder.file("setup.ini")));
    // Both write attempts report the full path, and destroyAll still frees every form.
    EXPECT_EQ(errors, QStringList({expected, expected})) << "the tip and the main window both report";
    for (int n = 1; n <= FormSet::kFormCount; ++n)
        EXPECT_EQ(forms->form(n), nullptr) << n;
}

TEST_F(Startup, SlotsThatWereNeverLoadedAreNotWrittenOverTheStoredOnes)
{
    const std::string stored = "[hotkey]\r\n0=CTRL+1 keep me\r\n";
    programFolder.write("setup.ini", stored);
    createForms();
    // A main window whose creation handler stopped before the slots were loaded.
    MainWindow early(Platform::Services{}, *forms);
    forms->runHandler([&] { early.onDestroying(); });
    EXPECT_EQ(errors, QStringList({QStringLiteral("列表索引越界 (1)")}));
    EXPECT_EQ(programFolder.read("setup.ini"), stored);
}

TEST_F(Startup, BadSettingsFilesGiveTheDefaults)
{
    std::string randomBytes;
    for (int i = 0; i < 100000; ++i)
        randomBytes += static_cast<char>((i * 2654435761u) >> 13);
    // The cases are 100000 noisy bytes, a value line of 1 MiB and an empty file.
    const std::string cases[] = {randomBytes, "[hotkey]\r\n0=" + std::string(1 << 20, 'x'), std::string()};
    for (const auto &content : cases) {
        forms.reset();
        programFolder.write("setup.ini", content);
        createForms();
        int &tipShows = watchShows(4);
        mainWindow().setTipDuration(1);
        mainWindow().showFirstRunTip();
        EXPECT_EQ(tipShows, 1);
        // A read value is cut to at most 2047 bytes, so even the 1 MiB line gives a short caption.
        EXPECT_LE(mainWindow().quickPaste().slotCaption(1).size(), 2047u);
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(Startup, TheClipFolderIsMadeOnceAndAFileOfItsNameIsLeftAlone)
{
    createForms();
    EXPECT_TRUE(std::filesystem::is_directory(programFolder.file("clip")));
    programFolder.write("clip/keep.txt", "kept");
    // A second start must reuse the existing folder without clearing what is inside it.
    forms.reset();
    createForms();
    EXPECT_EQ(programFolder.read("clip/keep.txt"), "kept");

    forms.reset();
    std::filesystem::remove_all(programFolder.file("clip"));
    // A plain file takes the folder's name; the start must neither replace it nor report anything.
    programFolder.write("clip", "a file");
    createForms();
    EXPECT_EQ(programFolder.read("clip"), "a file");
    EXPECT_TRUE(errors.isEmpty()) << "a clip folder that cannot be made is not reported";
}

} // namespace
