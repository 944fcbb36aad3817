// A drag source for the X11 tests: a small window that, when the left button is pressed on it, starts a drag
// of a text through QDrag (XDND to other programs) and reports the action the target chose.
//
//   lumatrel_drag_source [--text TEXT | --text-file FILE] [--file PATH] [--pos X,Y] [--size W,H]
//                        [--actions copy,move,link] [--title TITLE]
//
// --file offers a local file as a file manager does: its URL, and its path as text.
//
// Standard output: "ready X Y W H" (the window's screen geometry) once the window is shown, "dragging" when
// the drag starts, then "action copy|move|link|none" when the drag ended (for a Qt source this is the action
// the target answered last: the drop is sent without waiting for its answer); the program then exits with
// status 0.
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

struct Options {
    QString text = QStringLiteral("Hello from the drag source");
    QPoint pos{600, 100};
    QSize size{160, 80};
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QString title = QStringLiteral("Lumatrel drag source");
    QString file;
};

bool parsePair(const QString &value, int &a, int &b)
{
    const QStringList parts = value.split(QLatin1Char(','));
    bool okA = false, okB = false;
    if (parts.size() == 2) {
        a = parts[0].toInt(&okA);
        b = parts[1].toInt(&okB);
    }
    return okA && okB;
}

bool parse(const QStringList &args, Options &options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (i + 1 >= args.size())
            return false;
        const QString value = args[++i];
        if (arg == QStringLiteral("--text")) {
            options.text = value;
        } else if (arg == QStringLiteral("--text-file")) {
            QFile file(value);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            options.text = QString::fromUtf8(file.readAll());
        } else if (arg == QStringLiteral("--file")) {
            options.file = value;
            options.text = value;
        } else if (arg == QStringLiteral("--pos")) {
            int x = 0, y = 0;
            if (!parsePair(value, x, y))
                return false;
            options.pos = QPoint(x, y);
        } else if (arg == QStringLiteral("--size")) {
            int w = 0, h = 0;
            if (!parsePair(value, w, h))
                return false;
            options.size = QSize(w, h);
        } else if (arg == QStringLiteral("--actions")) {
            options.actions = {};
            for (const QString &a : value.split(QLatin1Char(','))) {
                if (a == QStringLiteral("copy"))
                    options.actions |= Qt::CopyAction;
                else if (a == QStringLiteral("move"))
                    options.actions |= Qt::MoveAction;
                else if (a == QStringLiteral("link"))
                    options.actions |= Qt::LinkAction;
                else
                    return false;
            }
        } else if (arg == QStringLiteral("--title")) {
            options.title = value;
        } else {
            return false;
        }
    }
    return true;
}

const char *actionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "none";
    }
}

class Source : public QWidget
{
public:
    explicit Source(const Options &options) : m_options(options)
    {
        setWindowTitle(options.title);
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setGeometry(QRect(options.pos, options.size));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(200, 230, 255));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_options.text.left(40));
        if (!m_reported) {
            m_reported = true;
            // Reported once painted: the window is mapped and takes the pointer.
            QTimer::singleShot(0, this, [this] {
                const QRect g(mapToGlobal(QPoint(0, 0)), size());
                std::printf("ready %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
                std::fflush(stdout);
            });
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_dragging)
            return;
        m_dragging = true;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(m_options.text);
        if (!m_options.file.isEmpty())
            data->setUrls({QUrl::fromLocalFile(m_options.file)});
        drag->setMimeData(data);
        std::printf("dragging\n");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(m_options.actions, Qt::CopyAction);
        std::printf("action %s\n", actionName(action));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    Options m_options;
    bool m_reported = false;
    bool m_dragging = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Options options;
    if (!parse(QCoreApplication::arguments(), options)) {
        std::fprintf(stderr,
                     "usage: lumatrel_drag_source [--text TEXT | --text-file FILE] [--file PATH] [--pos X,Y] "
                     "[--size W,H] [--actions copy,move,link] [--title TITLE]\n");
        return 2;
    }
    Source source(options);
    source.show();
    return app.exec();
}
