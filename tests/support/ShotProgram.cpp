/*
 * Sets up the picture programs. The QApplication is made on the offscreen platform unless
 * QT_QPA_PLATFORM is already set, and the output folder comes from argv[1] and is created. Saving
 * writes each picture, plus an optional magnified copy, and prints whether it worked.
 */
#include "support/ShotProgram.h"

#include "kit/KitStyle.h"

#include <QDir>
#include <QWidget>
#include <cstdio>

namespace {

// Runs before the application exists: the platform is chosen when it is made.
int &offscreenUnlessAsked(int &argc)
{
    // This runs inside m_app's initializer, so the variable is set before QApplication picks its
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

ShotProgram::ShotProgram(int &argc, char **argv)
    : m_app(offscreenUnlessAsked(argc), argv),
      m_folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."))
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumatrel"));
    KitStyle::installFontSubstitutions();
    QDir().mkpath(m_folder);
}

QString ShotProgram::path(const QString &fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

bool ShotProgram::save(QWidget &widget, const QString &fileName, int scale) const
{
    // Pending events are handled first so that layout and painting are done before the grab.
    QApplication::processEvents();
    return save(widget.grab().toImage(), fileName, scale);
}

bool ShotProgram::save(const QImage &image, const QString &fileName, int scale) const
{
    const QString target = path(fileName);
    bool ok = image.save(target);
    if (scale > 1) {
        QString magnified = target;
        // "shot.png" at scale 3 becomes "shot-x3.png", and a name without .png simply gets
        // "-x3.png" appended.
        if (magnified.endsWith(QStringLiteral(".png")))
            magnified.chop(4);
        magnified += QStringLiteral("-x%1.png").arg(scale);
        // scaled uses its default fast mode, so each pixel becomes a plain block. The magnified
        // save runs even when the first save failed, and ok stays false if either save fails.
        ok = image.scaled(image.size() * scale).save(magnified) && ok;
    }
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(target));
    return ok;
}

QImage ShotProgram::shapeOnWhite(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Passing the mask as the region paints only the pixels inside it, so everything outside stays
    // white.
    widget.render(&image, QPoint(), widget.mask());
    return image;
}
