#include "tools/BrowserSwitches.h"

#include "kit/FlatPanel.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "kit/QtText.h"
#include "tools/RegistryAccess.h"

#include <QLabel>
#include <QToolButton>

using Platform::RegistryRoot;

namespace {

constexpr const char *kSystemPolicy = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\system";
constexpr const char *kControlPanel = "Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel";
constexpr const char *kRestrictions = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
constexpr const char *kDeliveryRestrictions =
    "Software\\Policies\\Microsoft\\Internet Explorer\\Infodelivery\\Restrictions";
constexpr const char *kBrowserMain = "Software\\Microsoft\\Internet Explorer\\Main";

constexpr const char *kEnabled = "启用成功！";
constexpr const char *kLifted = "解除成功！";
constexpr const char *kUnbarred = "解禁成功！";
constexpr const char *kDisabled = "禁用成功！";

constexpr const char *kTitleValue = "Window Title";
constexpr const char *kTitleCaption = "设置IE标题";

const QColor kNavy(0, 0, 128);

} // namespace

// The switches from the top of the panel. Row 7's enabling message is the one its neighbours of the same
// kind (the option tabs) use.
const std::array<BrowserSwitches::Row, BrowserSwitches::kRowCount> BrowserSwitches::kRows{{
    {8, "注册表编辑器", kSystemPolicy, "DisableRegistryTools", "启用", kLifted, "禁用", "设置成功！"},
    {32, "更改主页设置", kControlPanel, "HomePage", "启用", kEnabled, "禁用", kDisabled},
    {65, "安全项设置", kControlPanel, "SecurityTab", "启用", kLifted, "禁用", kDisabled},
    {90, "内容项设置", kControlPanel, "ContentTab", "启用", kLifted, "禁用", kDisabled},
    {114, "连接项设置", kControlPanel, "ConnectionsTab", "启用", kLifted, "禁用", kDisabled},
    {139, "程序项设置", kControlPanel, "ProgramsTab", "启用", kEnabled, "禁用", kDisabled},
    {164, "高级项设置", kControlPanel, "AdvancedTab", "启用", kLifted, "禁用", kDisabled},
    {188, "自动检查IE更新", kDeliveryRestrictions, "NoUpdateCheck", "启用", kEnabled, "禁用", kDisabled},
    {213, "IE组件自动安装", kDeliveryRestrictions, "NoJITSetup", "启用", kEnabled, "禁用", " 禁用成功！"},
    {238, "IE标题设置", kBrowserMain, kTitleValue, "设定", "IE标题设置成功", "清除", "IE标题清除成功！"},
    {262, "网页鼠标右键", kRestrictions, "NoBrowserContextMenu", "启用", kEnabled, "禁用", kDisabled},
    {287, "分级项设置", kControlPanel, "Ratings", "启用", kLifted, "禁用", kDisabled},
    {312, "证书项设置", kControlPanel, "Certificates", "启用", kEnabled, "禁用", kDisabled},
    {336, "自动完成表单", kControlPanel, "FormSuggest", "启用", kUnbarred, "禁用", kDisabled},
    {362, "更改连接设置", kControlPanel, "Connection Settings", "启用", kUnbarred, "禁用", kDisabled},
    {387, "\"Internet选项\"", kRestrictions, "NoBrowserOptions", "启用", kEnabled, "禁用", kDisabled},
}};

BrowserSwitches::BrowserSwitches(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("BrowserSwitches"), QStringLiteral("系统浏览器项设置"), QSize(329, 456),
              Caption::Strip, parent),
      m_services(services)
{
    panel = new FlatPanel(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(8, 32, 313, 417);
    panel->setBorderColor(KitStyle::flatBorder());

    for (int i = 0; i < kRowCount; ++i) {
        const Row &row = kRows[std::size_t(i)];
        auto *label = new QLabel(QString::fromUtf8(row.label), panel);
        label->setObjectName(QStringLiteral("label%1").arg(i));
        label->setFont(KitStyle::songTi(12));
        QPalette navy = label->palette();
        navy.setColor(QPalette::WindowText, kNavy);
        label->setPalette(navy);
        label->setGeometry(16, row.top, 124, 22);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_labels[std::size_t(i)] = label;

        for (const Side side : {Side::Left, Side::Right}) {
            auto *button = new QToolButton(panel);
            const bool right = side == Side::Right;
            button->setObjectName(QStringLiteral("%1Button%2").arg(right ? u"right" : u"left").arg(i));
            button->setText(QString::fromUtf8(right ? row.rightCaption : row.leftCaption));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setGeometry(right ? 232 : 144, row.top, 70, 22);
            connect(button, &QToolButton::clicked, this, [this, i, side] { buttonClicked(i, side); });
            m_buttons[std::size_t(i)][right] = button;
        }
    }
}

void BrowserSwitches::buttonClicked(int row, Side side)
{
    if (row < 0 || row >= kRowCount)
        return;
    if (row == kTitleRow) {
        if (side == Side::Left)
            setTitle();
        else
            clearTitle();
        return;
    }
    writeSwitch(kRows[std::size_t(row)], side);
}

void BrowserSwitches::writeSwitch(const Row &row, Side side)
{
    RegistryAccess registry(m_services.registry, RegistryRoot::CurrentUser);
    // A key that cannot be opened or made (no rights) leaves the button without a word.
    if (!registry.openKey(row.keyPath, true))
        return;
    registry.writeInteger(row.valueName, side == Side::Right ? 1 : 0);
    registry.closeKey();
    Kit::showMessage(QString::fromUtf8(side == Side::Right ? row.rightMessage : row.leftMessage));
}

void BrowserSwitches::setTitle()
{
    const Row &row = kRows[kTitleRow];
    RegistryAccess registry(m_services.registry, RegistryRoot::LocalMachine);
    // Without rights on the machine's key only the user's title is asked for.
    if (registry.openKey(kBrowserMain, true)) {
        const QString title =
            Kit::inputBox(QString::fromUtf8(kTitleCaption), QStringLiteral("请输入IE标题      "), QString());
        registry.writeString(kTitleValue, ansiText(title));
        registry.closeKey();
    }
    registry.setRoot(RegistryRoot::CurrentUser);
    if (!registry.openKey(kBrowserMain, true))
        return;
    const QString title = Kit::inputBox(QString::fromUtf8(kTitleCaption),
                                        QStringLiteral("请再次确认输入IE标题      "), QString());
    registry.writeString(kTitleValue, ansiText(title));
    registry.closeKey();
    Kit::showMessage(QString::fromUtf8(row.leftMessage));
}

void BrowserSwitches::clearTitle()
{
    const Row &row = kRows[kTitleRow];
    RegistryAccess registry(m_services.registry, RegistryRoot::LocalMachine);
    if (registry.openKey(kBrowserMain, true)) {
        registry.deleteValue(kTitleValue);
        registry.closeKey();
    }
    registry.setRoot(RegistryRoot::CurrentUser);
    if (!registry.openKey(kBrowserMain, true))
        return;
    // A title that was never set is no failure: the message comes all the same.
    registry.deleteValue(kTitleValue);
    registry.closeKey();
    Kit::showMessage(QString::fromUtf8(row.rightMessage));
}
