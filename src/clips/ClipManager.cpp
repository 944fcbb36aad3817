/*
 * Makes the clip manager window: a file list, an editor and delete, save and close buttons.
 * openClipFolder points the list at the clip folder and reads it before each modal show. Choosing
 * a file reads it, splits it into lines and shows them joined by '\n'. Saving turns the editor's
 * text back into ANSI lines ended by CR LF and replaces the selected file through ClipStore.
 * Deleting asks first, unlinks the selected file and reads the folder again.
 */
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
    // Every button shares the kit's XP button style.
    button->setStyle(Kit::xpButtonStyle());
    button->setGeometry(geometry);
    return button;
}

} // namespace

ClipManager::ClipManager(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("ClipManager"), QStringLiteral("Lumatrel"), QSize(400, 281), Caption::Strip,
              parent)
{
    m_fileList = new FileListBox(this);
    m_fileList->setObjectName(QStringLiteral("fileList"));
    m_fileList->setGeometry(8, 33, 169, 242);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setGeometry(184, 32, 209, 209);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setFont(KitStyle::songTi(13));

    m_deleteButton =
        makeButton(QStringLiteral("删除"), QStringLiteral("deleteButton"), QRect(184, 248, 66, 25), this);
    m_saveButton =
        makeButton(QStringLiteral("修改"), QStringLiteral("saveButton"), QRect(255, 248, 66, 25), this);
    m_closeButton =
        makeButton(QStringLiteral("返回"), QStringLiteral("closeButton"), QRect(327, 248, 66, 25), this);

    // The selection can also change to nothing; the index check keeps an empty selection from
    // loading a file.
    connect(m_fileList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_fileList->selectedIndex() >= 0)
            onFileSelected();
    });
    connect(m_deleteButton, &QPushButton::clicked, this, &ClipManager::onDeleteClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &ClipManager::onSaveClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &ClipManager::close);
}

void ClipManager::openClipFolder(QPoint topLeft)
{
    // The folder is read on each open, so clips stored since the last open appear.
    m_fileList->setDirectory(ClipStore::clipFolder());
    m_fileList->readFolder();
    move(topLeft);
    showModal();
}

void ClipManager::onFileSelected()
{
    const std::string path = m_fileList->selectedPath();
    // An empty result means the file could not be read.
    const auto content = AtomicFile::read(path);
    if (!content) {
        // Gone or unreadable since the list was read: say so and keep the editor as it is.
        Kit::showErrorBox(u8q(formatMessage("读 %s 失败", path)));
        return;
    }
    QStringList lines;
    for (const AnsiString &line : ClipFolder::splitLines(*content))
        lines << qtText(line);
    // The file's CR LF, lone CR and lone LF breaks all reach the editor as '\n'.
    m_editor->setPlainText(lines.join(QLatin1Char('\n')));
}

void ClipManager::onDeleteClicked()
{
    const auto answer =
        Kit::showTypedBox(QStringLiteral("确实要删除这条记录吗？\r\n\r\n删除之后将无法恢复，请确认！"),
                          Kit::BoxKind::Information, Kit::YesButton | Kit::NoButton, this);
    // Any answer other than Yes leaves the file alone.
    if (answer != Kit::Answer::Yes)
        return;
    // A failed deletion is not reported; unlink never removes a folder.
    if (const std::string path = m_fileList->selectedPath(); !path.empty())
        ::unlink(path.c_str());
    // The list is read again even when nothing was removed, so it shows what is on disk.
    m_fileList->readFolder();
}

std::vector<AnsiString> ClipManager::editorLines() const
{
    // A break at the end of the editor's text adds no empty line, so saving does not grow the file
    // by a line each time.
    return ClipFolder::splitLines(ansiText(m_editor->toPlainText()));
}

void ClipManager::onSaveClicked()
{
    // With no file selected the save button does nothing.
    if (m_fileList->selectedIndex() < 0)
        return;
    const std::string path = m_fileList->selectedPath();
    // A save that did not happen is said, so an edit is never lost unnoticed.
    if (!ClipStore::replace(path, ClipFolder::joinLines(editorLines())))
        Kit::showErrorBox(u8q(ClipCapture::writeFailedText(path)));
}
