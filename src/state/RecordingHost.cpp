/*
 * Implements a test Host that records each request as a line in `events` and keeps the latest
 * value of each setting in a public field a test can read or preset. Questions are answered from
 * the `yesNoAnswers` queue. Hooks run at the points where a real host would block or redraw.
 * Failure boxes from showEnding open and close at once unless `nobodyAnswers` is set. Then one
 * stays open in `endingBox`, later ones queue in `endingsWaiting`, and each answerEnding call
 * opens the next.
 */
#include "RecordingHost.h"

#include <utility>

namespace ql {

void RecordingHost::showEnding(const Failure& f)
{
    // With somebody answering, the box opens and closes at once, so `endingBox` stays empty and
    // endingOpen() reports false.
    if (!nobodyAnswers) return openMessage(f.text, f.title, f.icon);
    // A box is already open, so this one waits in order behind it and nothing is recorded yet.
    if (endingBox) return endingsWaiting.push_back(f);
    // Set before opening, so that onShowMessage already sees endingOpen() as true.
    endingBox = f;
    openMessage(f.text, f.title, f.icon);
}

void RecordingHost::answerEnding()
{
    // Must be cleared before the next one is shown, or showEnding would see a box still open and
    // queue it again.
    endingBox.reset();
    if (endingsWaiting.empty()) return;
    const Failure next = endingsWaiting.front();
    endingsWaiting.pop_front();
    showEnding(next);
}

void RecordingHost::openMessage(std::string_view text, std::string_view title, MessageIcon icon)
{
    messages.push_back(Message{std::string(text), std::string(title), icon});
    // The event keeps the first line, the message's fixed text; the lines under it say why.
    events.push_back("message: " + std::string(text.substr(0, text.find('\n'))) + " | " +
                     std::string(title));
    if (onShowMessage) onShowMessage();
}

bool RecordingHost::askYesNo(std::string_view text, std::string_view title)
{
    events.push_back("ask: " + std::string(text) + " | " + std::string(title));
    // An empty queue answers "no" and consumes nothing.
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void RecordingHost::pumpEvents()
{
    ++pumpCount;
    takeWaitingInput();
    if (onPumpEvents) onPumpEvents();
}

void RecordingHost::takeWaitingInput()
{
    // The input is cleared before it runs, so it runs at most once even if it calls pumpEvents
    // itself, and it may leave a new input waiting.
    if (const std::function<void()> input = std::exchange(waitingInput, nullptr)) input();
}

void RecordingHost::setBusyPointer(bool busy)
{
    busyPointer = busy;
    events.push_back(std::string("busy: ") + (busy ? "1" : "0"));
}

void RecordingHost::setCaption(std::string_view text)
{
    caption = text;
    events.push_back("caption: " + caption);
}

void RecordingHost::setClockText(std::string_view text)
{
    clockText = text;
}

void RecordingHost::setRemoteBox(bool checked)
{
    remoteBox = checked;
    events.push_back(std::string("rm box: ") + (checked ? "1" : "0"));
}

void RecordingHost::setAutoBox(bool checked)
{
    autoBox = checked;
    events.push_back(std::string("auto box: ") + (checked ? "1" : "0"));
}

void RecordingHost::setActionEnabled(UiAction action, bool enabled)
{
    actionEnabled[static_cast<int>(action)] = enabled;
    events.push_back("enable " + std::string(uiActionName(action)) + ": " + (enabled ? "1" : "0"));
}

void RecordingHost::setActionChecked(UiAction action, bool checked)
{
    actionChecked[static_cast<int>(action)] = checked;
    events.push_back("check " + std::string(uiActionName(action)) + ": " + (checked ? "1" : "0"));
}

void RecordingHost::openWindow(ToolWindow window)
{
    openWindows.insert(window);
    events.push_back("open " + std::string(toolWindowName(window)));
}

void RecordingHost::closeWindow(ToolWindow window)
{
    openWindows.erase(window);
    events.push_back("close " + std::string(toolWindowName(window)));
}

bool RecordingHost::isWindowOpen(ToolWindow window)
{
    return openWindows.count(window) != 0;
}

void RecordingHost::refreshWindow(ToolWindow window)
{
    events.push_back("refresh " + std::string(toolWindowName(window)));
    if (onRefreshWindow) onRefreshWindow(window);
}

void RecordingHost::setWindowState(ToolWindow window, int windowState)
{
    windowStates[static_cast<int>(window)] = windowState;
    events.push_back("state " + std::string(toolWindowName(window)) + ": " +
                     std::to_string(windowState));
}

WindowPlacement RecordingHost::windowPlacement(ToolWindow window)
{
    return placements[static_cast<int>(window)];
}

PixelRect RecordingHost::windowFrame(ToolWindow window)
{
    // A closed window reports an empty rect even if a frame was preset for it.
    return isWindowOpen(window) ? frames[static_cast<int>(window)] : PixelRect{};
}

void RecordingHost::placeWindow(ToolWindow window, const PixelRect& place)
{
    frames[static_cast<int>(window)] = place;
    // At 15 twips per pixel, a 100-pixel left edge is stored as 1500.
    const auto twips = [](int pixels) { return static_cast<std::int16_t>(pixels * 15); };
    placements[static_cast<int>(window)] = {twips(place.left), twips(place.top), 0,
                                            twips(place.width), twips(place.height)};
    events.push_back("place " + std::string(toolWindowName(window)));
}

void RecordingHost::quit()
{
    quitRequested = true;
    events.push_back("quit");
}

int RecordingHost::countEvents(std::string_view prefix) const
{
    int n = 0;
    // Counts events that begin with `prefix`, so "refresh" matches every window's refresh; an
    // empty prefix counts them all.
    for (const auto& e : events)
        if (std::string_view(e).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

void RecordingHost::clear()
{
    // Only the logs are emptied; the settings, windows, queues and hooks keep their values.
    events.clear();
    messages.clear();
}

}  // namespace ql
