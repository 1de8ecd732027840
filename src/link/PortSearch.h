#pragma once
// The automatic port search: ports 1..4 at 19200 baud are asked for an identity through the
// identification's own exchange; the first whose reply names a model the model table knows is
// reported. The search changes no stored setting: the window takes the port it found, and a
// later Ok stores it. A copy request met on the way is kept until Ok has connected.

#include <string>

#include "CommandFrame.h"

namespace ql {

class Identification;

struct PortSearchResult {
    bool found = false;
    int portNumber = 1;     // the port to preselect (1 when no known model answered)
    long baudRate = 2400;   // the baud rate to preselect (19200 when found)
    std::string modelName;  // the model found
};

class PortSearch {
public:
    PortSearch(LinkContext& ctx, CommandFrame& frame, Identification& identification)
        : ctx_(ctx), frame_(frame), identification_(identification)
    {
    }

    // Runs the search, shows its result, and leaves the port closed.
    PortSearchResult autoSearchPort();

    // The port set-up window opens: a held instrument is returned to local operation.
    void setupOpened();
    // Ok: stores the chosen port and baud rate (0 keeps the stored one), reopens the port and
    // identifies the instrument; a copy request the search met is served after that.
    void setupAccepted(int portNumber, long baudRate, Identification& identification);
    // Exit: a copy request the search met is dropped.
    void setupExited() { copyRequestMet_ = false; }

private:
    // What one port answered.
    struct PortAnswer {
        std::string modelName;     // empty: no model
        bool known = false;        // in the model table
        bool unsupported = false;  // the model table has no such model
        std::string note;          // why it does not count, for the "Unit not found" box
    };
    // Asks the open port for its identity; an instrument that names a model is let go again.
    PortAnswer askPort(int portNumber);

    LinkContext& ctx_;
    CommandFrame& frame_;
    Identification& identification_;
    bool copyRequestMet_ = false;
};

}  // namespace ql
