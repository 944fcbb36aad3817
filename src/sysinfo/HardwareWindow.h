#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

// The hardware information window: a column of report buttons beside a text box; each button replaces the
// box's content with one report.
class HardwareWindow : public KitForm
{
    Q_OBJECT
public:
    explicit HardwareWindow(const Platform::Services &services, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button8 = nullptr;  // "整体信息"
    QPushButton *Button6 = nullptr;  // "硬盘信息"
    QPushButton *Button5 = nullptr;  // "操作系统"
    QPushButton *Button4 = nullptr;  // "CPU类型"
    QPushButton *Button2 = nullptr;  // "主板信息"
    QPushButton *Button3 = nullptr;  // "显卡类型"
    QPushButton *Button7 = nullptr;  // "刷新频率"
    QPushButton *Button1 = nullptr;  // "CPU信息"
    QPushButton *Button9 = nullptr;  // "CPU信息2"
    QPushButton *Button10 = nullptr; // "硬盘序号"
    QPushButton *Button11 = nullptr; // "CPU速度"
    QPushButton *Button12 = nullptr; // "内存情况"
    QPushButton *Button13 = nullptr; // "返回窗体"

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();

private:
    QPushButton *addButton(const QString &name, const QString &caption, int top, void (HardwareWindow::*handler)());
    void showLines(const std::vector<std::string> &lines);

    Platform::Services m_services;
};
