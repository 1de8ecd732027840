/*
 * Turns bytes into readable text and shows or keeps the link's messages. show hands text straight
 * to the host while no hold is counted; otherwise it queues the message. The destructor of the
 * last hold reports the queue in order, and takeKept removes a tail of it unshown.
 */
#include "LinkMessages.h"

#include <utility>

namespace ql {

std::string visibleBytes(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b == '\r')
            text += "<CR>";
        else if (b == '\n')
            text += "<LF>";
        else if (b >= 0x20 && b < 0x7F)
            text += static_cast<char>(b);
        else
            text += std::string("<x") + kHex[b >> 4] + kHex[b & 0x0F] + ">";
    }
    return text;
}

void LinkMessages::show(std::string_view text, std::string_view title, MessageIcon icon)
{
    if (holds_ == 0) {
        host_.showMessage(text, title, icon);
        return;
    }
    kept_.push_back(Failure{std::string(text), std::string(title), icon});
}

std::vector<Failure> LinkMessages::takeKept(std::size_t from)
{
    // With a `from` at or past the end, nothing is taken. With 5 kept and `from` 3, the last two
    // are returned and three stay.
    if (from >= kept_.size()) return {};
    std::vector<Failure> taken(kept_.begin() + static_cast<std::ptrdiff_t>(from), kept_.end());
    kept_.resize(from);
    return taken;
}

void HeldLinkMessages::addToLast(std::string_view line)
{
    // With nothing kept, the line is dropped.
    if (messages_.kept_.empty()) return;
    messages_.kept_.back().text += "\n";
    messages_.kept_.back().text += line;
}

HeldLinkMessages::~HeldLinkMessages()
{
    if (--messages_.holds_ > 0) return;
    // Taken out first: a box waits for the user, and an operation run meanwhile may hold and
    // let go again.
    std::vector<Failure> kept = std::exchange(messages_.kept_, {});
    for (const Failure& f : kept) messages_.host_.report(f);
}

}  // namespace ql
