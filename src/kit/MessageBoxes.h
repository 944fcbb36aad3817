#pragma once

#include <QString>

class QWidget;

// The program's modal boxes: the plain message, the typed boxes, the input dialog and the general error box.
// Every box is modal, centred on the screen, and treats "\r" and "\r\n" in its text as line breaks.
namespace Kit {

enum class BoxKind { Warning, Error, Information, Confirmation };

// Buttons of a typed box, combined with |; they always appear in this order.
enum BoxButton : int { YesButton = 1, NoButton = 2, OkButton = 4, CancelButton = 8, IgnoreButton = 16 };

enum class Answer { None, Yes, No, Ok, Cancel, Ignore };

// A typed box titled "警告", "错误", "信息" or "确认" with the asked buttons (none asked: "确定"). The
// default button is OK, else Yes, else the first; Escape and the close box answer Cancel, else No, else OK,
// and Cancel when the box has none of these.
Answer showTypedBox(const QString &text, BoxKind type, int buttons, QWidget *parent = nullptr);

// A plain box with "确定", titled with the application title.
void showMessage(const QString &text);

// A box with the given title and buttons and no icon.
Answer showTitledBox(const QString &text, const QString &title, int buttons = OkButton,
                     QWidget *parent = nullptr);

// The input dialog: the prompt word-wrapped above one line of at most kInputMaxBytes ANSI bytes, preset with
// the default and selected. "确定" answers the line; "取消", Escape and the close box answer the default.
QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText);

// The general error box: stop icon, the application title, the text followed by a full stop.
void showErrorBox(const QString &text);

// The application title of the plain and error boxes ("Lumatrel" unless set). Kept here rather than as Qt's
// application display name, which Qt would append to every window title on the desktop.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// The pieces of the boxes, for tests and for code that looks for a box's button.
QString boxTitle(BoxKind type);
QString buttonCaption(BoxButton button);  // as Qt shows it: "是[&Y]" draws 是[Y] with Y underlined
QString messageText(const QString &text); // "\r\n" and "\r" become line breaks
// The error box's text: a full stop is added unless the text already ends in one ("." or the Chinese "。"
// and "．", which are full stops too). An empty text stays empty.
QString errorBoxText(const QString &text);

inline constexpr int kInputMaxBytes = 255;

} // namespace Kit
