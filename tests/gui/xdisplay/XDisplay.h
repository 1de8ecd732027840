#pragma once
// The hand of the tests that run the program's windows on a real X display of their own (see
// XDisplay.cpp): it moves the pointer, presses its button and the keys through the server (XTest,
// by xdotool) as a person does.

#include <QPoint>
#include <QString>
#include <functional>

namespace ql::gui {

struct ProgramRig;

// Each step runs as the server's own input while the program keeps handling its events; points
// are in screen coordinates.
class Hand {
public:
    // Moves there, rests, presses and releases 60 ms later.
    void click(QPoint at);
    // Presses at `from`, moves to `to` in small steps with the button held, rests and releases.
    void drag(QPoint from, QPoint to);
    void moveTo(QPoint at);
    void key(const QString& name);

private:
    void act(const QString& steps);
};

// Handles the events of what the hand did until `done` holds (at most 5 s), then those that come
// of them for `restMs`; whether `done` holds then.
bool settled(const std::function<bool()>& done, int restMs = 300);

// Starts the program up and reads the instrument, as a user begins; whether its main window
// is then the active one.
bool startedAndRead(ProgramRig& rig);

}  // namespace ql::gui
