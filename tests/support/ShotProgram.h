#pragma once

#include <QApplication>
#include <QImage>
#include <QString>

class QWidget;

// What every picture program shares: an application on the offscreen platform (unless another one is asked
// for), the kit's fonts, and the output folder named by the first argument ("." without one), made when
// missing. Pictures go there under the names given; a magnified copy, when asked for, beside each as
// "<name>-x<scale>.png", so single pixels can be looked at.
class ShotProgram
{
public:
    ShotProgram(int &argc, char **argv);

    const QString &folder() const { return m_folder; }
    QString path(const QString &fileName) const;

    // Saves the widget's picture, once events have been handled, and prints "wrote <path>" (or "FAILED
    // <path>"); false when a file could not be written.
    bool save(QWidget &widget, const QString &fileName, int scale = 1) const;
    bool save(const QImage &image, const QString &fileName, int scale = 1) const;

    // The picture of a masked window: what its mask takes, alone on white, as a grab shows what lies outside.
    static QImage shapeOnWhite(QWidget &widget);

private:
    QApplication m_app;
    QString m_folder;
};
