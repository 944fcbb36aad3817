#pragma once

#include <QAbstractButton>

// A flat check box: a 13-pixel box with a crisp 1-pixel border and a caption on its right. A click (or the
// space bar) toggles it.
class FlatCheckBox : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FlatCheckBox(const QString &caption = {}, QWidget *parent = nullptr);

    void setCaption(const QString &caption) { setText(caption); }

    QSize sizeHint() const override;

    static constexpr int kBoxSize = 13;
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hot = false;
};
