#pragma once

#include <QWidget>

class CaptionStrip;
class QEventLoop;

// The base of every window of the program: borderless, a fixed client size, and (for all but the balloons)
// the caption strip drawn inside the top of the client area. Windows are created once, hidden when closed,
// and placed by the code that shows them.
class KitForm : public QWidget
{
    Q_OBJECT
public:
    enum class Caption { Strip, None };

    KitForm(const QString &name, const QString &title, QSize clientSize, Caption caption = Caption::Strip,
            QWidget *parent = nullptr);
    ~KitForm() override;

    // The window's first work, run right after it is built, and its last, run just before it is destroyed.
    // An error escaping them is shown by the caller, and the rest of the handler is skipped. Each window is
    // known by its object name ("MainWindow" ... "AboutWindow").
    virtual void onCreated() {}
    virtual void onDestroying() {}

    // Shows the window modally and returns when it has been closed: a nested event loop runs meanwhile, so
    // timers of other windows keep ticking.
    void showModal();

    // Height of the caption strip; the client controls start below it.
    static constexpr int kCaptionHeight = 26;

    CaptionStrip *captionStrip() const { return m_caption; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CaptionStrip *m_caption = nullptr;
    QEventLoop *m_modalLoop = nullptr;
};
