#include "WindowRegistry.h"

#include <algorithm>

namespace ql::gui {

namespace {

std::size_t slot(ToolWindow window)
{
    return static_cast<std::size_t>(window);
}

}  // namespace

WindowRegistry::WindowRegistry() = default;

WindowRegistry::~WindowRegistry()
{
    clear();
}

void WindowRegistry::add(ToolWindow window, std::unique_ptr<ToolWindowEntry> entry)
{
    entries_[slot(window)] = std::move(entry);
}

void WindowRegistry::clear()
{
    // From the last row to the first, so the screen window goes last.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->reset();
}

ToolWindowEntry* WindowRegistry::find(ToolWindow window) const
{
    return entries_[slot(window)].get();
}

void WindowRegistry::open(ToolWindow window, Opening opening)
{
    ToolWindowEntry* entry = find(window);
    if (!entry) return;
    const bool wasOpen = entry->isOpen();
    std::vector<ToolWindow>& companions = companions_[slot(window)];
    if (!wasOpen) companions.clear();
    if (!opening_.empty() && opening_.back() != window) {
        std::vector<ToolWindow>& with = companions_[slot(opening_.back())];
        if (std::find(with.begin(), with.end(), window) == with.end()) with.push_back(window);
    }
    opening_.push_back(window);
    entry->open(opening);
    opening_.pop_back();
    // A window the program shows on its own keeps its place, and its companions theirs.
    if (companions.empty() || (opening == Opening::Quietly && !wasOpen)) return;
    // The companions come up only now: the work area brings up the window that lost the
    // activation to this one, which may be one they lie over. Then this one goes on top again.
    for (ToolWindow companion : companions)
        if (ToolWindowEntry* e = find(companion); e && e->isOpen()) e->open(Opening::Quietly);
    entry->open(Opening::Quietly);
}

}  // namespace ql::gui
