#pragma once

#include <QListView>
#include <QTimer>

class QHeaderView;
class QStandardItemModel;

// The junk cleaner's result list: a report view of three columns under a header ("文件名", "文件大小",
// "文件路径") over a model of any length, whole lines selected, several at once. A line under the resting
// mouse becomes selected, and the selection stays visible while the list has no focus.
class JunkResultView : public QListView
{
    Q_OBJECT
public:
    explicit JunkResultView(QWidget *parent = nullptr);

    QHeaderView *header() const { return m_header; }

    // How long the mouse rests on a line before the line is selected.
    static constexpr int kHoverMilliseconds = 400;

protected:
    void updateGeometries() override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void selectRestingLine();
    void keepSectionInBounds(int section, int oldSize, int newSize);

    QHeaderView *m_header = nullptr;
    QStandardItemModel *m_headerModel = nullptr;
    QTimer m_hoverTimer;
    QPoint m_restingAt;           // in the viewport
    bool m_placingHeader = false; // setting the margins asks for the geometries again
};
