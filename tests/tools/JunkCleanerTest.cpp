// The junk cleaner window on a fake drive map over temporary folder trees: its controls, scans, counters,
// selection and deletion, with the message boxes answered.
#include "tools/JunkCleaner.h"

#include "JunkTree.h"
#include "fakes/FakeDrives.h"
#include "kit/MessageBoxes.h"
#include "support/EventPump.h"
#include "support/ModalDriver.h"
#include "tools/JunkResultModel.h"
#include "tools/JunkResultView.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One row of the result list as its three displayed texts; the defaulted equality lets whole lists
// of rows be compared in a single EXPECT_EQ.
struct Line {
    QString name;
    QString size;
    QString folder;
    bool operator==(const Line &) const = default;
};

// Google Test finds this overload through argument-dependent lookup in the same namespace, so a
// failing comparison prints each row as {name|size|folder} rather than as raw bytes.
void PrintTo(const Line &line, std::ostream *out)
{
    *out << "{" << line.name.toStdString() << "|" << line.size.toStdString() << "|"
         << line.folder.toStdString() << "}";
}

// Expected folder text for a path: it goes through the model's own lowerAscii, so the tests never
// restate the lowering rule themselves.
QString lowered(const std::string &path)
{
    return JunkResultModel::lowerAscii(QString::fromStdString(path));
}

// Builds the expected size column from digits written with commas. Each comma becomes the current
// locale's group separator, the text is right-justified to ten characters, and "KB" is appended;
// for example, kb("3,145,728") under a comma locale gives " 3,145,728KB", with one pad space in
// front of the nine characters.
QString kb(const char *digits)
{
    QString text = QString::fromLatin1(digits);
    text.replace(QLatin1Char(','), QLocale().groupSeparator());
    return text.rightJustified(10, QLatin1Char(' ')) + QStringLiteral("KB");
}

// The window is built only when a test calls create(), so each test can first add files to the
// tree or change the drive map.
struct JunkCleanerFixture : testing::Test {
    JunkTree tree; // drive C:
    // The folder the fake reports as the Windows directory, which is where the window looks for
    // cleaner.ini.
    TempFolder windowsFolder;
    FakeDrives drives;
    // Null until create(); a second create() destroys the previous window and replaces it.
    std::unique_ptr<JunkCleaner> form;

    void SetUp() override
    {
        // The Windows directory is reported as the folder path minus its final character;
        // CreationWritesTheDefaultPatternFile checks that cleaner.ini still lands inside this
        // folder.
        drives.windows = windowsFolder.path().substr(0, windowsFolder.path().size() - 1);
        // C: is a fixed drive rooted at the temporary tree; tests overwrite this entry or add
        // other letters before calling create().
        drives.drives['C'] = {Platform::DriveType::Fixed, std::nullopt, std::nullopt, tree.root()};
    }

    // The window reaches the drives only through the services struct. onCreated is the creation
    // step that, as the pattern-file tests show, reads cleaner.ini or writes it.
    void create()
    {
        Platform::Services services;
        services.drives = &drives;
        form = std::make_unique<JunkCleaner>(services);
        form->onCreated();
    }

    // Pumps events until the condition holds or 30000 ms pass, and returns false on timeout so
    // callers can assert on it. Scan results only arrive while events are being processed.
    template <typename Condition> static bool waitUntil(Condition done) { return pumpUntil(done, 30000); }

    // Starts a scan as the Find button does and waits for it to end. Inside a void helper,
    // ASSERT_TRUE returns only from the helper, so a timed-out scan fails the test while the
    // caller goes on.
    void scan()
    {
        form->onFindClicked();
        ASSERT_TRUE(waitUntil([this] { return !form->isScanning(); }));
    }

    // A snapshot of the displayed texts in model row order; it is taken fresh on each call, so
    // repeated calls see later changes.
    std::vector<Line> lines() const
    {
        std::vector<Line> result;
        for (int row = 0; row < form->results()->rowCount(); ++row)
            result.push_back({form->results()->nameText(row), form->results()->sizeText(row),
                              form->results()->folderText(row)});
        return result;
    }

    void selectAll() { form->onSelectAllClicked(); }

    // Answers every box that comes up: the confirmation as `confirm` says, a warning with its only button.
    // Each box is noted as "title|buttons|text".
    struct BoxAnswerer {
        QTimer timer;
        Kit::Answer confirm = Kit::Answer::Yes;
        QStringList boxes;
        // The code under test blocks inside each modal box's own event loop. Polling every 5 ms
        // from a timer still runs within those nested loops, which lets the answerer find and
        // click the box.
        BoxAnswerer()
        {
            timer.setInterval(5);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                QWidget *box = QApplication::activeModalWidget();
                // The "answered" property keeps a box that is still closing from being noted or
                // clicked a second time.
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    return;
                box->setProperty("answered", true);
                boxes << box->windowTitle() + QLatin1Char('|') + buttonTexts(box).join(QLatin1Char(',')) +
                             QLatin1Char('|') + boxMessage(box);
                // A box with both Yes and No counts as the delete confirmation. A box with only
                // Ignore is the warning. Any other box is noted but left open.
                QPushButton *yes = buttonByText(box, Kit::buttonCaption(Kit::YesButton));
                QPushButton *no = buttonByText(box, Kit::buttonCaption(Kit::NoButton));
                if (yes && no)
                    (confirm == Kit::Answer::Yes ? yes : no)->click();
                else if (QPushButton *ignore = buttonByText(box, Kit::buttonCaption(Kit::IgnoreButton)))
                    ignore->click();
            });
            timer.start();
        }
    };
    // Built with the fixture, so its timer is already running before create() and stays running
    // for the whole test.
    BoxAnswerer answers;

    // The expected note for the delete confirmation, where count is the number of selected lines
    // as the box's text shows it.
    static QString confirmation(const char *count)
    {
        return Kit::boxTitle(Kit::BoxKind::Confirmation) + QLatin1Char('|') +
               Kit::buttonCaption(Kit::YesButton) + QLatin1Char(',') + Kit::buttonCaption(Kit::NoButton) +
               QLatin1Char('|') + QStringLiteral("请确认删除 ") + QString::fromLatin1(count) +
               QStringLiteral(" 文件？");
    }
    // The expected note for a file that cannot be deleted; the caller passes the real,
    // case-preserved path, not the lowered folder text.
    static QString warning(const QString &path)
    {
        return Kit::boxTitle(Kit::BoxKind::Warning) + QLatin1Char('|') +
               Kit::buttonCaption(Kit::IgnoreButton) + QLatin1Char('|') +
               QStringLiteral("无法删除文件: \n\n") + path +
               QStringLiteral("\n\n可能是文件正在使用中，或者文件写保护？");
    }
};

} // namespace

TEST_F(JunkCleanerFixture, ControlsWhereTheWindowPutsThem)
{
    create();
    EXPECT_EQ(form->objectName(), QStringLiteral("JunkCleaner"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("系统垃圾文件清理"));
    EXPECT_EQ(form->size(), QSize(448, 308));

    struct Row {
        QWidget *widget;
        QRect geometry;
        const char *text;
        bool enabled;
    };
    // Each entry holds a widget, its geometry inside its parent, its starting caption and whether
    // it starts enabled. Select All and Delete start disabled because nothing is listed yet.
    const Row rows[] = {
        {form->findButton(), {8, 14, 88, 28}, "开始检测", true},
        {form->selectAllButton(), {8, 54, 88, 28}, "全部选择", false},
        {form->deleteButton(), {8, 94, 88, 28}, "删除文件", false},
        {form->exitButton(), {8, 134, 88, 28}, "退出程序", true},
        {form->foundLabel(), {8, 20, 95, 16}, "找到文件 0", true},
        {form->totalLabel(), {8, 44, 95, 16}, "总计大小 0", true},
        {form->selectedLabel(), {8, 68, 95, 16}, "0 文件选择", true},
        {form->statusText(), {120, 281, 321, 20}, "", true},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.widget->geometry(), row.geometry) << row.text;
        // The caption is read through the "text" property so buttons and labels are checked the
        // same way; the status line starts empty.
        EXPECT_EQ(row.widget->property("text").toString(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.widget->isEnabled(), row.enabled) << row.text;
    }
    // The buttons and the counters sit in two separate parent boxes, checked here by their
    // geometry inside the window.
    EXPECT_EQ(form->findButton()->parentWidget()->geometry(), QRect(8, 32, 105, 177));
    EXPECT_EQ(form->foundLabel()->parentWidget()->geometry(), QRect(8, 216, 105, 85));
    EXPECT_EQ(form->resultList()->geometry(), QRect(120, 36, 321, 241));
    EXPECT_EQ(form->resultList()->selectionMode(), QAbstractItemView::ExtendedSelection);

    QHeaderView *header = form->resultList()->header();
    ASSERT_EQ(header->count(), 3);
    const char *captions[] = {"文件名", "文件大小", "文件路径"};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(header->model()->headerData(column, Qt::Horizontal).toString(),
                  QString::fromUtf8(captions[column]));
        EXPECT_EQ(header->sectionSize(column), 100);
    }
    // Widths stay within each column's bounds.
    header->resizeSection(0, 300);
    header->resizeSection(1, 10);
    header->resizeSection(2, 500);
    // The clamped results give the bounds: column 0 grows to at most 100, column 1 shrinks to no
    // less than 50, and column 2 grows to at most 200.
    EXPECT_EQ(header->sectionSize(0), 100);
    EXPECT_EQ(header->sectionSize(1), 50);
    EXPECT_EQ(header->sectionSize(2), 200);
}

TEST_F(JunkCleanerFixture, CreationWritesTheDefaultPatternFile)
{
    create();
    // The pattern file path is the reported Windows directory with cleaner.ini appended.
    EXPECT_EQ(form->patternFilePath(), windowsFolder.file("cleaner.ini"));
    EXPECT_EQ(windowsFolder.read("cleaner.ini"), JunkPatterns::joinLines(JunkPatterns::defaults()));
    EXPECT_EQ(form->patterns().lines(), JunkPatterns::defaults());
}

TEST_F(JunkCleanerFixture, ExistingPatternFileIsUsed)
{
    // Only "*.log" is in force, so a.tmp is not listed; b.LOG is listed because matching ignores
    // case, and its name is shown lowered.
    windowsFolder.write("cleaner.ini", "*.log\r\n");
    tree.file("a.tmp");
    tree.file("b.LOG");
    create();
    scan();
    EXPECT_EQ(lines(), (std::vector<Line>{{QStringLiteral("b.log"), kb("0"), lowered(tree.root())}}));
    // An existing file is read but never rewritten.
    EXPECT_EQ(windowsFolder.read("cleaner.ini"), "*.log\r\n");
}

TEST_F(JunkCleanerFixture, ScanListsEveryHitWithItsSizeAndFolder)
{
    // Sizes round up to whole kilobytes: 1 and 1024 bytes give 1, 1025 gives 2, 5000 gives 5, and
    // 3221225472 gives 3145728. That last figure does not wrap in 32 bits.
    tree.file("1.tmp", 1);
    tree.file("2.tmp", 1024);
    tree.file("3.tmp", 1025);
    tree.file("Big.TMP", 3221225472ull);
    tree.file("~t.tmp", 0);
    tree.folder("Sub");
    tree.file("Sub/A.TMP", 5000);
    tree.folder("x.bak"); // entered, never listed
    tree.file("x.bak/Inner.Bak", 1);
    tree.file("\xb1\xb8\xb7\xdd.bak", 2048); // a GBK name
    create();
    scan();

    const QString root = lowered(tree.root());
    // The root's files are expected in byte order of their real names, then the files of Sub, then
    // those of x.bak. The first byte of the GBK name sorts after '~'.
    const std::vector<Line> expected = {
        {QStringLiteral("1.tmp"), kb("1"), root},
        {QStringLiteral("2.tmp"), kb("1"), root},
        {QStringLiteral("3.tmp"), kb("2"), root},
        {QStringLiteral("big.tmp"), kb("3,145,728"), root},
        {QStringLiteral("~t.tmp"), kb("0"), root},
        {QStringLiteral("~t.tmp"), kb("0"), root}, // "~*.*" finds it again
        {QStringLiteral("备份.bak"), kb("2"), root},
        {QStringLiteral("a.tmp"), kb("5"), root + QStringLiteral("sub/")},
        {QStringLiteral("inner.bak"), kb("1"), root + QStringLiteral("x.bak/")},
    };
    EXPECT_EQ(lines(), expected);
    // Both the found counter and the total include the duplicate line. The total is the sum of the
    // listed kilobytes: 1+1+2+3145728+0+0+2+5+1 = 3145740.
    EXPECT_EQ(form->foundLabel()->text(), QStringLiteral("检测文件 9"));
    EXPECT_EQ(form->totalLabel()->text(), QStringLiteral("总计大小 3145740"));
    EXPECT_EQ(form->statusText()->text(), QStringLiteral("完成！"));
    EXPECT_EQ(form->findButton()->text(), QStringLiteral("开始检测"));
    EXPECT_TRUE(form->selectAllButton()->isEnabled());
    EXPECT_TRUE(form->exitButton()->isEnabled());
    // Delete stays disabled after a scan until a line is selected.
    EXPECT_FALSE(form->deleteButton()->isEnabled());

    // A second scan starts from an empty list and fresh counters.
    scan();
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(form->foundLabel()->text(), QStringLiteral("检测文件 9"));
}

TEST_F(JunkCleanerFixture, EveryFixedDriveInLetterOrderAndNoOther)
{
    JunkTree d, e, f;
    d.file("d.tmp");
    e.file("e.tmp");
    f.file("f.tmp");
    tree.file("c.tmp");
    drives.drives['D'] = {Platform::DriveType::Fixed, std::nullopt, std::nullopt, d.root()};
    drives.drives['E'] = {Platform::DriveType::Removable, std::nullopt, std::nullopt, e.root()};
    drives.drives['F'] = {Platform::DriveType::CdRom, std::nullopt, std::nullopt, f.root()};
    // f.tmp is expected once, reached through Z:, which shares F:'s tree. E: is removable and F:
    // is a CD-ROM, so both are skipped, and the letters C:, D:, Z: are visited in order.
    drives.drives['Z'] = {Platform::DriveType::Fixed, std::nullopt, std::nullopt, f.root()};
    create();
    scan();
    QStringList names;
    for (const Line &line : lines())
        names << line.folder + line.name;
    EXPECT_EQ(names, (QStringList{lowered(tree.root()) + QStringLiteral("c.tmp"),
                                  lowered(d.root()) + QStringLiteral("d.tmp"),
                                  lowered(f.root()) + QStringLiteral("f.tmp")}));
}

TEST_F(JunkCleanerFixture, NothingFoundSaysSoAndKeepsSelectAllDisabled)
{
    struct Case {
        const char *name;
        Platform::DriveType type;
        bool junk;
    };
    const Case cases[] = {
        {"no junk anywhere", Platform::DriveType::Fixed, false},
        {"no fixed drive", Platform::DriveType::Removable, true},
        {"no drive at all", Platform::DriveType::NoRootDir, true},
    };
    // Each case replaces C:'s entry and builds a new window, which destroys the one from the
    // previous case.
    for (const Case &c : cases) {
        JunkTree drive;
        drive.file(c.junk ? "x.tmp" : "x.txt");
        drives.drives['C'] = {c.type, std::nullopt, std::nullopt, drive.root()};
        create();
        scan();
        EXPECT_EQ(form->results()->rowCount(), 0) << c.name;
        EXPECT_EQ(form->statusText()->text(), QStringLiteral("没有发现垃圾文件！")) << c.name;
        EXPECT_FALSE(form->selectAllButton()->isEnabled()) << c.name;
        EXPECT_TRUE(form->exitButton()->isEnabled()) << c.name;
        EXPECT_EQ(form->findButton()->text(), QStringLiteral("开始检测")) << c.name;
    }
}

TEST_F(JunkCleanerFixture, WhileScanningTheWindowCannotBeClosed)
{
    tree.file("a.tmp");
    create();
    // The window is shown so that close() has a visible window to refuse.
    form->show();
    form->onFindClicked();
    EXPECT_TRUE(form->isScanning());
    EXPECT_EQ(form->findButton()->text(), QStringLiteral("停止检测"));
    EXPECT_FALSE(form->selectAllButton()->isEnabled());
    EXPECT_FALSE(form->deleteButton()->isEnabled());
    EXPECT_FALSE(form->exitButton()->isEnabled());
    // Once a scan starts, the found counter's caption changes from "找到文件" to "检测文件".
    EXPECT_EQ(form->foundLabel()->text(), QStringLiteral("检测文件 0"));
    EXPECT_EQ(form->totalLabel()->text(), QStringLiteral("总计大小 0"));
    // close() returns false while a scan runs, so the window stays open.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());

    // A line selected meanwhile is counted, but nothing can be deleted before the scan ends.
    ASSERT_TRUE(waitUntil([this] { return form->results()->rowCount() > 0; }));
    form->resultList()->selectionModel()->select(form->results()->index(0), QItemSelectionModel::Select);
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("1 文件选择"));
    // The scan may already have ended by now, so the only rule checked is that Delete is enabled
    // exactly when no scan is running.
    EXPECT_EQ(form->deleteButton()->isEnabled(), !form->isScanning());

    ASSERT_TRUE(waitUntil([this] { return !form->isScanning(); }));
    // When the scan ends with a line still selected, Delete becomes enabled without any new change
    // to the selection.
    EXPECT_TRUE(form->deleteButton()->isEnabled());
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    // The list is kept for the next opening.
    EXPECT_EQ(form->results()->rowCount(), 1);
}

TEST_F(JunkCleanerFixture, StoppingListsWhatWasFoundSoFar)
{
    // Enough folders that the scan is still running when its first lines have arrived.
    for (int i = 0; i < 1000; ++i) {
        // Five-digit suffixes keep every folder name the same width, so byte order follows i.
        const std::string folder = "f" + std::to_string(10000 + i);
        tree.folder(folder);
        tree.file(folder + "/x.tmp");
    }
    create();
    scan();
    const std::vector<Line> all = lines();
    ASSERT_EQ(all.size(), 1000u);

    form->onFindClicked();
    // The wait also ends if the scan finishes before any line is seen, which happens on a fast
    // machine.
    ASSERT_TRUE(waitUntil([this] { return form->results()->rowCount() > 0 || !form->isScanning(); }));
    form->onFindClicked(); // "停止检测"
    ASSERT_TRUE(waitUntil([this] { return !form->isScanning(); }));
    const std::vector<Line> found = lines();
    ASSERT_GT(found.size(), 0u);
    // The stopped list must be a prefix of the full list, because lines arrive in the same order
    // on every run.
    EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin()));
    EXPECT_EQ(form->foundLabel()->text(), QStringLiteral("检测文件 ") + QString::number(found.size()));
    // A stopped scan still reports "完成！" and leaves Select All enabled for whatever was found.
    EXPECT_EQ(form->statusText()->text(), QStringLiteral("完成！"));
    EXPECT_EQ(form->findButton()->text(), QStringLiteral("开始检测"));
    EXPECT_TRUE(form->selectAllButton()->isEnabled());
}

TEST_F(JunkCleanerFixture, SelectionDecidesTheDeleteButton)
{
    tree.file("a.tmp");
    tree.file("b.tmp");
    tree.file("c.tmp");
    create();
    scan();
    QItemSelectionModel *selection = form->resultList()->selectionModel();
    // The selected counter and the Delete button follow the selection model directly, whatever
    // changes it.
    selection->select(form->results()->index(1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("1 文件选择"));
    EXPECT_TRUE(form->deleteButton()->isEnabled());
    selection->select(form->results()->index(2), QItemSelectionModel::Select);
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("2 文件选择"));
    selection->clearSelection();
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("0 文件选择"));
    EXPECT_FALSE(form->deleteButton()->isEnabled());

    selectAll();
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("3 文件选择"));
    EXPECT_TRUE(form->deleteButton()->isEnabled());
    // The Select All caption never toggles to an "unselect" form.
    EXPECT_EQ(form->selectAllButton()->text(), QStringLiteral("全部选择"));
}

TEST_F(JunkCleanerFixture, TildeFileTwiceIsDeletedOnceAndWarnsOnce)
{
    tree.file("~t.tmp");
    create();
    scan();
    ASSERT_EQ(form->results()->rowCount(), 2);
    selectAll();
    // Both lines name the same file. The confirmation counts two lines; the first delete removes
    // the file and the second fails, so there is one warning showing the real path.
    form->onDeleteClicked();

    EXPECT_FALSE(tree.exists("~t.tmp"));
    EXPECT_EQ(answers.boxes, (QStringList{confirmation("2"), warning(QString::fromStdString(tree.root()) +
                                                                     QStringLiteral("~t.tmp"))}));
    // The line that could not be deleted stays, with the counters of the scan.
    EXPECT_EQ(form->results()->rowCount(), 1);
    // The found counter keeps the scan's figure even though only one row is left.
    EXPECT_EQ(form->foundLabel()->text(), QStringLiteral("检测文件 2"));
}

TEST_F(JunkCleanerFixture, DeletingEveryLineEmptiesTheFoundCounterOnly)
{
    tree.file("a.tmp", 4096);
    tree.file("b.bak", 10);
    create();
    scan();
    selectAll();
    form->onDeleteClicked();

    // There is no warning because both deletes succeed.
    EXPECT_EQ(answers.boxes, QStringList{confirmation("2")});
    EXPECT_FALSE(tree.exists("a.tmp"));
    EXPECT_FALSE(tree.exists("b.bak"));
    EXPECT_EQ(form->results()->rowCount(), 0);
    // Emptying the list blanks the found counter. The total keeps the scan's 5, which is 4 KB for
    // 4096 bytes plus 1 KB for 10 bytes.
    EXPECT_EQ(form->foundLabel()->text(), QString());
    EXPECT_EQ(form->totalLabel()->text(), QStringLiteral("总计大小 5"));
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("0 文件选择"));
    EXPECT_FALSE(form->deleteButton()->isEnabled());
    EXPECT_FALSE(form->selectAllButton()->isEnabled());
}

TEST_F(JunkCleanerFixture, AnswerNoDeletesNothing)
{
    tree.file("a.tmp");
    create();
    scan();
    selectAll();
    answers.confirm = Kit::Answer::No;
    form->onDeleteClicked();
    // Answering No shows only the confirmation and leaves both the file and its line in place.
    EXPECT_EQ(answers.boxes, QStringList{confirmation("1")});
    EXPECT_TRUE(tree.exists("a.tmp"));
    EXPECT_EQ(form->results()->rowCount(), 1);
}

TEST_F(JunkCleanerFixture, DeletesTheRealFileBehindALowerCasedLine)
{
    tree.folder("Docs");
    tree.file("Docs/Report.BAK");
    tree.file("Docs/report.bak");
    create();
    scan();
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0], lines()[1]); // both show as ".../docs/report.bak"
    // Both rows show the same lowered texts, but the deletion acts on the real name stored behind
    // row 0.
    form->resultList()->selectionModel()->select(form->results()->index(0),
                                                 QItemSelectionModel::ClearAndSelect);
    form->onDeleteClicked();
    EXPECT_EQ(answers.boxes, QStringList{confirmation("1")});
    EXPECT_FALSE(tree.exists("Docs/Report.BAK")); // byte order puts "R" first
    EXPECT_TRUE(tree.exists("Docs/report.bak"));
    EXPECT_EQ(form->results()->rowCount(), 1);
}

TEST_F(JunkCleanerFixture, FileSwappedForALinkIsNotDeleted)
{
    JunkTree outside;
    outside.file("victim.tmp");
    tree.file("a.tmp");
    create();
    scan();
    // After the scan, the file is swapped for a symbolic link to a file outside the tree.
    std::remove(tree.path("a.tmp").c_str());
    tree.link("a.tmp", outside.path("victim.tmp"));
    selectAll();
    form->onDeleteClicked();
    // The deletion is refused with a warning: the link stays and its target is untouched.
    EXPECT_EQ(answers.boxes, (QStringList{confirmation("1"), warning(QString::fromStdString(tree.root()) +
                                                                     QStringLiteral("a.tmp"))}));
    EXPECT_TRUE(tree.exists("a.tmp"));
    EXPECT_TRUE(outside.exists("victim.tmp"));
    EXPECT_EQ(form->results()->rowCount(), 1);
}

TEST_F(JunkCleanerFixture, DoubleClickOnASelectedLineDeletes)
{
    tree.file("a.tmp");
    create();
    form->show();
    scan();
    QWidget *viewport = form->resultList()->viewport();
    const QPoint centre = form->resultList()->visualRect(form->results()->index(0)).center();
    // The first click selects the line, since a double click deletes only a line that is already
    // selected.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("1 文件选择"));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre); // a double click ends with the release
    // Deletion and its confirmation come after the release, so the test waits for the row to
    // disappear.
    ASSERT_TRUE(waitUntil([this] { return form->results()->rowCount() == 0; }));
    EXPECT_EQ(answers.boxes, QStringList{confirmation("1")});
    EXPECT_FALSE(tree.exists("a.tmp"));
}

TEST_F(JunkCleanerFixture, TheLineUnderTheRestingMouseBecomesSelected)
{
    for (const char *name : {"a.tmp", "b.tmp", "c.tmp"})
        tree.file(name);
    create();
    form->show();
    scan();
    QWidget *viewport = form->resultList()->viewport();
    QTest::mouseMove(viewport, form->resultList()->visualRect(form->results()->index(1)).center());
    // Resting the mouse on row 1 selects it once the hover delay passes, and this makes Delete
    // enabled.
    ASSERT_TRUE(waitUntil([this] { return form->selectedLabel()->text() == QStringLiteral("1 文件选择"); }));
    const QModelIndexList selected = form->resultList()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 1);
    EXPECT_TRUE(form->deleteButton()->isEnabled());

    // A Ctrl+click before the mouse has rested long enough keeps both lines.
    const QPoint third = form->resultList()->visualRect(form->results()->index(2)).center();
    QTest::mouseMove(viewport, third);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, third);
    // Waiting two hover periods gives a late hover time to fire; the count must still be two, so
    // the hover does not replace the Ctrl+click selection.
    QTest::qWait(2 * JunkResultView::kHoverMilliseconds);
    EXPECT_EQ(form->selectedLabel()->text(), QStringLiteral("2 文件选择"));
}

TEST_F(JunkCleanerFixture, ExitClosesTheIdleWindow)
{
    create();
    form->show();
    // Exit on an idle window closes it as close() does.
    form->exitButton()->click();
    EXPECT_FALSE(form->isVisible());
}
