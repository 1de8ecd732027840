#pragma once
// The table of the program's tool windows, indexed by ToolWindow and owned by the main
// window. A window the program does not have has no row: it is never opened and reports
// itself closed.
//
// Every opening goes through open(), by one rule: a window the user asks for comes up in front
// of the other windows, whether it was closed or open behind them, and takes the keys; a window
// open already comes up in front however it is opened again; a window the program shows on its
// own (an unattended printout's) keeps its place among the others and leaves the keys. A window
// opened while another one opens (the print preview beside the print settings) goes with that
// one: it comes up just beneath it, now and whenever that one is brought to the front again
// while both are open.

#include <array>
#include <memory>
#include <vector>

#include <QWidget>

#include "ToolWindowEntry.h"
#include "state/ToolWindow.h"

namespace ql::gui {

class WindowRegistry {
public:
    WindowRegistry();
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Adds the row of a window, replacing one added before.
    void add(ToolWindow window, std::unique_ptr<ToolWindowEntry> entry);
    // Removes every row (and so every window) at once.
    void clear();

    ToolWindowEntry* find(ToolWindow window) const;

    // Opens the window, or brings it to the front when it is open, as `opening` says.
    void open(ToolWindow window, Opening opening);

    // The window's own class, when the program has the window and it is of that class.
    template <class W>
    W* window(ToolWindow window) const
    {
        ToolWindowEntry* entry = find(window);
        return entry ? qobject_cast<W*>(&entry->widget()) : nullptr;
    }

private:
    std::array<std::unique_ptr<ToolWindowEntry>, kToolWindowCount> entries_;
    // The windows opening now, the outermost first.
    std::vector<ToolWindow> opening_;
    // For each window, those opened while it opened last.
    std::array<std::vector<ToolWindow>, kToolWindowCount> companions_;
};

}  // namespace ql::gui
