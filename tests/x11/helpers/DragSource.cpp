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
// the target answered last: Qt sends the drop without waiting for its answer), then, when the drag was
// dropped, "finished copy|move|link|none": the target's answer to the drop itself (XdndFinished; none when it
// refused the drop), or "finished missing" when that answer did not come within 5 s. The program then exits
// with status 0.
#include <QAbstractNativeEventFilter>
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
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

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

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Watches for the target's answer to the drop: XdndFinished, whose second field tells whether the target
// accepted the drop and whose third the action it performed.
class FinishedWatch : public QAbstractNativeEventFilter
{
public:
    FinishedWatch()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        m_finished = internAtom(connection, "XdndFinished");
        m_actions = {{internAtom(connection, "XdndActionCopy"), "copy"},
                     {internAtom(connection, "XdndActionMove"), "move"},
                     {internAtom(connection, "XdndActionLink"), "link"}};
    }

    bool answered() const { return !m_answer.isEmpty(); }
    QByteArray answer() const { return m_answer; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || m_finished == XCB_ATOM_NONE)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->type != m_finished)
            return false;
        m_answer = "none";
        if (client->data.data32[1] & 1) {
            for (const auto &[atom, name] : m_actions) {
                if (client->data.data32[2] == atom)
                    m_answer = name;
            }
        }
        return false;
    }

private:
    xcb_atom_t m_finished = XCB_ATOM_NONE;
    std::vector<std::pair<xcb_atom_t, QByteArray>> m_actions;
    QByteArray m_answer;
};

class Source : public QWidget
{
public:
    Source(const Options &options, const FinishedWatch &finished) : m_options(options), m_finished(finished)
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
        if (action == Qt::IgnoreAction && !m_finished.answered()) {
            // Not dropped on a target that took it: Qt sent no drop, so no answer to it comes.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        waitForFinished(50);
    }

private:
    // Polls for the drop's answer for up to 5 s.
    void waitForFinished(int triesLeft)
    {
        if (m_finished.answered() || triesLeft == 0) {
            std::printf("finished %s\n", m_finished.answered() ? m_finished.answer().constData() : "missing");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        QTimer::singleShot(100, this, [this, triesLeft] { waitForFinished(triesLeft - 1); });
    }

    Options m_options;
    const FinishedWatch &m_finished;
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
    FinishedWatch finished;
    app.installNativeEventFilter(&finished);
    Source source(options, finished);
    source.show();
    return app.exec();
}
