#include "clips/ClipManager.h"

#include "base/AppError.h"
#include "base/AtomicFile.h"
#include "clips/ClipFolder.h"
#include "clips/ClipStore.h"
#include "clips/FileListBox.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "kit/QtText.h"
#include "kit/XPButtonStyle.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <unistd.h>

namespace {

QPushButton *makeButton(const QString &caption, const QString &name, QRect geometry, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setStyle(Kit::xpButtonStyle());
    button->setGeometry(geometry);
    return button;
}

} // namespace

ClipManager::ClipManager(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("ClipManager"), QStringLiteral("Lumatrel"), QSize(400, 281), Caption::Strip, parent)
{
    FileListBox1 = new FileListBox(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(8, 33, 169, 242);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(184, 32, 209, 209);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(KitStyle::songTi(13));

    BitBtn1 = makeButton(QStringLiteral("删除"), QStringLiteral("BitBtn1"), QRect(184, 248, 66, 25), this);
    BitBtn2 = makeButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), QRect(255, 248, 66, 25), this);
    BitBtn3 = makeButton(QStringLiteral("返回"), QStringLiteral("BitBtn3"), QRect(327, 248, 66, 25), this);

    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (FileListBox1->ItemIndex() >= 0)
            FileListBox1Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &ClipManager::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ClipManager::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ClipManager::BitBtn3Click);
}

void ClipManager::OpenClipFolder(QPoint topLeft)
{
    FileListBox1->setDirectory(ClipStore::clipFolder());
    FileListBox1->Update();
    move(topLeft);
    ShowModal();
}

void ClipManager::FileListBox1Click()
{
    const std::string path = FileListBox1->FileName();
    const auto content = AtomicFile::read(path);
    if (!content) {
        // Gone or unreadable since the list was read: say so and keep the editor as it is.
        Kit::ShowErrorBox(u8q(formatMessage("读 %s 失败", path)));
        return;
    }
    QStringList lines;
    for (const AnsiString &line : ClipFolder::splitLines(*content))
        lines << qtText(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void ClipManager::BitBtn1Click()
{
    const auto answer =
        Kit::MessageDlg(QStringLiteral("确实要删除这条记录吗？\r\n\r\n删除之后将无法恢复，请确认！"),
                        Kit::DlgType::Information, Kit::mbYes | Kit::mbNo, this);
    if (answer != Kit::ModalResult::Yes)
        return;
    // A failed deletion is not reported; unlink never removes a folder.
    if (const std::string path = FileListBox1->FileName(); !path.empty())
        ::unlink(path.c_str());
    FileListBox1->Update();
}

std::vector<AnsiString> ClipManager::memoLines() const
{
    return ClipFolder::splitLines(ansiText(Memo1->toPlainText()));
}

void ClipManager::BitBtn2Click()
{
    if (FileListBox1->ItemIndex() < 0)
        return;
    const std::string path = FileListBox1->FileName();
    // A save that did not happen is said, so an edit is never lost unnoticed.
    if (!AtomicFile::write(path, ClipFolder::joinLines(memoLines())))
        Kit::ShowErrorBox(u8q(ClipCapture::writeFailedText(path)));
}

void ClipManager::BitBtn3Click()
{
    close();
}
