#pragma once

#include "base/AnsiText.h"
#include "widgets/SystemColors.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class GroupBar;
class ItemList;

// One group of a group bar: a borderless container, shown only while it is open, with its caption button
// on the bar. The bar puts an item list in every group it makes.
class GroupBarGroup : public QWidget
{
    Q_OBJECT
public:
    ~GroupBarGroup() override;

    GroupBar *bar() const { return m_bar; }

    // The caption in the ANSI code page.
    AnsiString caption() const { return m_caption; }
    void setCaption(const AnsiString &caption);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment captionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(Qt::Alignment alignment);
    // With captionAutoSize() the button is twice the font's height tall, else captionHeight().
    bool captionAutoSize() const { return m_captionAutoSize; }
    void setCaptionAutoSize(bool on);
    int captionHeight() const { return m_captionHeight; }
    void setCaptionHeight(int height);
    // Position in the bar; setting it moves the group (clamped to the last position).
    int groupIndex() const;
    void setGroupIndex(int index);
    // Fill colour of the caption button and of the group's area.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    AnsiString hint() const { return m_hint; }
    void setHint(const AnsiString &hint) { m_hint = hint; }

    // The list the bar put in the group (none once it was deleted).
    ItemList *list() const;
    // Makes a control fill the group and follow its size, as the list does.
    void fillWith(QWidget *control);

    // The font's height as the caption sizes itself by it: the negative character height in pixels.
    int fontHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class GroupBar;
    explicit GroupBarGroup(GroupBar *bar);
    void changed();
    void metricsChanged();

    GroupBar *m_bar;
    AnsiString m_caption;
    Qt::Alignment m_captionAlignment = Qt::AlignHCenter;
    bool m_captionAutoSize = true;
    int m_captionHeight = 20;
    QColor m_color = SystemColors::btnFace();
    QColor m_fontColor = SystemColors::kBtnText;
    AnsiString m_hint;
    std::vector<QPointer<QWidget>> m_fill;
};
