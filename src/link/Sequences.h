#pragma once
// The operations the rest of the program calls when it wants the whole instrument state, only
// its settings, or the program's settings in the instrument. They do not connect or release;
// the caller brackets them. After a failed command nothing more is sent, except that a read-all
// which held the instrument's waveform itself gives that hold back once. The two reads are all
// or nothing: a failed one leaves the program state as it was (the remote hold and automatic
// update cleared, as every failure clears them).

#include <functional>

#include "ControlCommands.h"
#include "ReadScratch.h"
#include "SettingsCommands.h"
#include "TriggerCommands.h"
#include "WaveformCommands.h"

namespace ql {

// Firmware above which the read-all holds the instrument's waveform during the transfer.
constexpr float kForcedHoldFirmware = 1.05f;

class Sequences {
public:
    // `settings` and `trigger` are the link's own commands, for the write-all and the hold
    // given back after a failed read; the reads build theirs over a copy of the state.
    Sequences(LinkContext& ctx, CommandFrame& frame, SettingsCommands& settings,
              TriggerCommands& trigger)
        : ctx_(ctx), frame_(frame), settings_(settings), trigger_(trigger)
    {
    }

    // Settings, trigger data, preamble and, in digital storage mode, the four records (which
    // advance the waveform generation); then the host is told that the screen and the settings
    // changed. True when nothing failed. On newer firmware the records are read under the
    // program's own hold, which every ending gives back: the last command, or after a failure
    // one more "hldwfm=" (unreported when it fails too; the next connect tries again). A read
    // that the copy key's request broke, taken as data (SerialLink::CopyKeyInOperation),
    // starts again once the hold has gone back.
    bool readAllFromScope();
    // Settings, trigger data and preamble without waveforms; then the same notice.
    bool readSettingsFromScope();
    // The program's settings into the instrument, ending with "vermode=". An opaque block it
    // fetches first whose answer the copy key's request ended, its rest late, is fetched again
    // before anything is sent.
    bool writeAllToScope();

private:
    bool analogOnly() const { return ctx_.state.identity.analogModel == 1; }
    // The commands of the read-all, in their order, on the scratch copy. True when it set the
    // instrument's hold itself.
    static bool readAllInto(ReadScratch& scratch);
    // Runs `attempt` until it gets through, and again each time the copy key broke it so that it
    // starts again (SerialLink::CopyKeyInOperation::startAgain), after `beforeAgain` (false:
    // it does not). The one loop every operation that can start again runs in.
    bool untilThrough(const std::function<bool()>& attempt,
                      const std::function<bool()>& beforeAgain = {});
    // One attempt of a read into its own copy (`read` runs the commands on it), taken over only
    // when every command got through.
    bool readIntoCopy(const std::function<void(ReadScratch&)>& read);

    LinkContext& ctx_;
    CommandFrame& frame_;
    SettingsCommands& settings_;
    TriggerCommands& trigger_;
};

}  // namespace ql
