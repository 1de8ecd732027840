#pragma once
// The instrument's copy request, recognised in one place. The instrument sends it on its own
// when its copy key is pressed: a line that starts with "COP:" and ends with CR LF, CR or LF
// within 80 bytes. It may come on the idle line, among the stale bytes a command flushes, ahead
// of an answer, or inside one; records and settings blocks are binary, so the same bytes are
// also ordinary data there. The rules below tell the two apart and take a request off the
// line; `CommandFrame`, the identification and the idle tick call them, and keep what they
// took.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "SerialLine.h"

namespace ql {

inline constexpr std::string_view kCopyRequestStart = "COP:";
// A request line ends within this many bytes of its start.
inline constexpr std::size_t kCopyRequestMaxLength = 80;
// On the idle line a run of at most this many bytes waits for more before it is looked at.
inline constexpr long kIdleStrayBytes = 6;
// An instrument may pause this long after its request before it sends the rest of an answer the
// request moved. After bytes that end in a whole request line nothing is judged, asked or sent
// until the line has been quiet for its quiet time and this long (awaitCopyKeyPause): one rule
// for every exchange, wherever the request came.
inline constexpr std::int64_t kCopyRequestPauseMs = 500;
// A line that never goes quiet holds the reading of requests and what follows them no longer
// than one wait for an answer.
inline constexpr std::int64_t kBusyLineMostMs = kReplyTimeoutMs;
// Where an answer is awaited, an instrument that sends nothing but requests keeps it waiting
// no longer than one wait for an answer.
inline constexpr std::int64_t kRequestsInsteadOfAnswerMs = kReplyTimeoutMs;
// Answers moved by requests are asked for again for at least this long (from the first move in
// the operation): a user who presses the key again and again, or holds it, for less than that
// fails nothing.
inline constexpr std::int64_t kMovedAnswersMinMs = 20000;
// ... and for at least this many times the longest answer's time on the line, so that at a slow
// rate a read still gets that many asks.
inline constexpr int kMovedAnswersMinAsks = 3;

using ByteSpan = std::span<const std::uint8_t>;

// The request's text anywhere in `bytes`, or its first characters ("C", "CO", "COP") as their
// last bytes, the rest perhaps still coming.
bool holdsCopyRequestStart(ByteSpan bytes);
// Where the first whole request line in `bytes` begins; npos for none.
std::size_t wholeCopyRequestAt(ByteSpan bytes);
// What cutting request lines out of bytes did: whether it cut one (how many bytes of lines),
// whether one of them ended in CR LF (that LF may have been the bytes' own), and whether more
// bytes followed them on the line within the pause (takeCopyRequestOut).
struct RequestsCut {
    bool taken = false;
    std::size_t bytes = 0;
    bool lfAfterCr = false;
    bool followed = true;
};
// Cuts every whole request line, with its whole line end, out of `bytes`.
RequestsCut cutCopyRequests(std::vector<std::uint8_t>& bytes);
// The idle line's rule: the request's text among the first kCopyRequestMaxLength bytes of a
// run of more than kIdleStrayBytes (`firstBytes`).
bool idleRunHoldsCopyRequest(std::string_view firstBytes);

// Whether more bytes follow `bytes` on the line: one comes within the line's quiet time, or,
// where `bytes` end in a whole request line (which an instrument may pause after), within
// kCopyRequestPauseMs more. Ready when one is waiting.
WaitOutcome awaitCopyKeyPause(SerialLine& line, ByteSpan bytes);
// Reads on after `bytes` until a pausing instrument can have finished: a request they end inside
// is read to its end, and what follows is read until the line is quiet past awaitCopyKeyPause,
// for `maxMs` at most in all. Ready once read through; TimedOut when bytes were still coming.
WaitOutcome readPastCopyKeyPause(SerialLine& line, std::vector<std::uint8_t>& bytes,
                                 std::int64_t maxMs);

// Reads on after `bytes`, one byte at a time, while they end inside a request still coming (its
// first characters, or its text without a line end yet and short enough to be one), each byte
// waited for at most `byteWaitMs` and all of them at most kBusyLineMostMs; after a request's
// CR, an LF that comes within the line's quiet time is read as its end too. Ready once they no
// longer do (the line is whole, or the bytes turned out to be something else).
WaitOutcome finishCopyRequest(SerialLine& line, std::vector<std::uint8_t>& bytes,
                              std::int64_t byteWaitMs);

// The first bytes of an answer (`head`), looked at before the answer is taken.
enum class AheadOfAnswer {
    Answer,         // `head` begins the answer, or is empty and the answer is still to come
    RequestTaken,   // a request line came first and was taken off the front of `head`
    NoRequestLine,  // the request's text without a line end: bytes the answer cannot follow
    TimedOut,       // the rest of a request never came
    PortFailed,
};
// No answer begins like the request: a request that came as the command went out is read to
// its end and taken off (`takenBytes` long); the first characters of one followed by other bytes
// are a stray, dropped.
AheadOfAnswer takeCopyRequestAhead(SerialLine& line, std::vector<std::uint8_t>& head,
                                   std::size_t& takenBytes);

// An answer framed by its length alone (a payload), judged by what followed it.
enum class AnswerJudged {
    AsItCame,  // its bytes are its own: nothing followed, or only whole request lines
    Moved,     // requests inside pushed exactly their own length past its end: ask again
    Unclear,   // other bytes followed, or not as many: ask again, and keep no request
};
struct CopyRequestInside {
    AnswerJudged judged = AnswerJudged::AsItCame;
    // The bytes of the request lines taken off the line (inside the answer or after it).
    std::size_t requestBytes = 0;
    // The answer ended in a whole request line of this many bytes and was taken as data, as
    // nothing followed it in time (0: it did not).
    std::size_t lineTakenAsData = 0;
    bool portFailed = false;
};
// The answer holds the request's text or ends in its start: the line is read through
// (readPastCopyKeyPause), and the answer counts as moved only when the requests inside it (each
// taken off with its whole line end, or its CR alone) leave exactly its length, followed by
// nothing but whole request lines. Costs no wait for any other answer.
CopyRequestInside judgeCopyRequestInside(SerialLine& line, ByteSpan answer);

// Whether bytes begin with the echo or acknowledgement an exchange awaits.
using AnswerStarts = std::function<bool(ByteSpan)>;
// An exchange met `arrived` where its echo or acknowledgement was awaited, after copy requests
// of the operation that may have pushed out up to `mostAhead` bytes of answers: that rest may
// have come late, ahead of this exchange's answer. The line is read through (for `readMs` at
// most in all; after a request line that pauses the instrument, until the answer comes), and
// true is returned when the echo or acknowledgement follows no more than `mostAhead` bytes and
// whole request lines.
bool lateRestAhead(SerialLine& line, std::vector<std::uint8_t> arrived, std::size_t mostAhead,
                   const AnswerStarts& answerStarts, std::int64_t readMs);

// An answer whose text is known (an echo, an acknowledgement) that holds the start of a
// request: the request's line is read to its end, the pause after it awaited, and the line cut
// out of it (`cut`). The caller reads what the answer still lacks.
WaitOutcome takeCopyRequestOut(SerialLine& line, std::vector<std::uint8_t>& known,
                               RequestsCut& cut);

}  // namespace ql
