#pragma once
// The clock line of the toolbar: the time, the autostore's next store while it runs, and three
// kept notes: why a running mode (the autostore, the harmonics acquisition) stopped, what
// became of the last unattended printout, and why remote commands are off.

#include <string>
#include <string_view>

#include "state/ProgramState.h"
#include "state/Status.h"

namespace ql {

// "hh:mm:ss", followed by the autostore status while autostore runs:
// "   Store 00012 at: hh:mm:ss" (timed) or "   Store after reset #00012" (after each trigger),
// then the kept notes, if any.
std::string clockStatusText(const ProgramState& s, const DateTime& now);
// The clock line keeps `note` (on one line) from the next tick on: why a running mode stopped,
// until another stop replaces it or a start clears it (an empty note).
void keepClockNote(ProgramState& s, std::string_view note);
// Beside it, what became of the last unattended printout: its failure or the file it became;
// empty once one came out on a printer.
void keepPrintoutNote(ProgramState& s, std::string_view note);
// Last, why the remote-command socket is not served (`why` empty: it is, and the note goes).
void keepRemoteNote(ProgramState& s, std::string_view why);

// Longest cause briefCause gives, so that a note with it fits beside the time.
constexpr std::size_t kBriefCauseLength = 36;
// A failure's cause in a few words, for a note: the line under the message's fixed text (or
// that text, where it stands alone) up to its time bound or its first full stop, e.g.
// `No answer to "ddf1?"`; longer than kBriefCauseLength, cut after a word and "...".
std::string briefCause(const Failure& f);

}  // namespace ql
