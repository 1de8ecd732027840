#pragma once
// A real X display for the tests that need the window system's own order of events: an X server
// (Xvfb) of this test program's own on a free display number, with or without a window manager
// (openbox), and a hand that moves the pointer and presses its button through the server (XTest,
// by xdotool) as a person does.

#include <QPoint>
#include <QString>
#include <string>
#include <vector>

namespace ql::gui {

class XDisplay {
public:
    // Starts the server with one screen of `screen` ("1280x800x24") and, when `windowManager`,
    // openbox on it, and points DISPLAY at it. `failure()` tells what did not start.
    XDisplay(const std::string& screen, bool windowManager);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& failure() const { return failure_; }

private:
    int server_ = -1;   // process ids, -1 for none
    int manager_ = -1;  // the window manager's
    std::string readyFile_;
    std::string failure_;
};

// The pointer moved and its left button pressed by a hand, each step run as the X server's own
// input while the program keeps handling its events. Points are in screen coordinates.
class Hand {
public:
    // Moves there, rests, presses and releases 60 ms later.
    void click(QPoint at);
    // Presses at `from`, moves to `to` in small steps with the button held, rests and releases.
    void drag(QPoint from, QPoint to);
    void moveTo(QPoint at);
    void key(const QString& name);

private:
    // Runs xdotool with `steps`, handling the program's events until it ends.
    void act(const QString& steps);
};

}  // namespace ql::gui
