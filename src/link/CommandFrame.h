#pragma once
// The frame every command follows: guard (port open and instrument held in remote), flush,
// command text and parameter bytes, bounded waits for the head of the reply, the echo compared
// with what was sent, the payload read byte by byte with its own wait, or the 3-byte
// acknowledgement checked. Any failure shows one "Transmission Error" and drops the instrument
// out of remote, so every later command of the running sequence returns at its guard and
// sends nothing. The instrument's own copy request (recognised by the rules of CopyRequest.h),
// met among stale bytes, ahead of an answer or inside an echo or acknowledgement, is taken off
// the line and kept for the timer to serve; after one, nothing is judged, asked or sent until a
// pausing instrument can have finished. A query whose payload requests moved is asked again for
// a bounded time, after which the read is given up without dropping the instrument. Bytes
// ahead of a later echo or acknowledgement of the operation no more than the requests pushed
// out (a rest that came later still) start the operation again, or give its read up, in the
// same bound.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CopyRequest.h"
#include "SerialLine.h"

namespace ql {

// The instrument echoes a query as it received it: the command text and the request bytes.
struct QueryRequest {
    std::string_view command;                // sent one character at a time, no terminator
    std::vector<std::uint8_t> requestBytes;  // sent after the text (waveform requests)
    std::size_t headLength = 0;              // bytes awaited before the echo is read
    std::size_t payloadLength = 0;
};

struct QueryReply {
    bool ok = false;
    std::vector<std::uint8_t> payload;  // what arrived, also when the reply broke off
};

// Accepts or refuses a 3-character acknowledgement.
using AckCheck = std::function<bool(std::string_view)>;
bool isPlainAck(std::string_view reply);  // exactly "0" CR LF

class CommandFrame {
public:
    CommandFrame(LinkContext& ctx, SerialLine& line) : ctx_(ctx), line_(line) {}

    // Port open and the instrument held in remote.
    bool guard() const;

    // A query whose echo is the command text and whose head is the echo plus one byte.
    QueryReply query(std::string_view command, std::size_t payloadLength,
                     const std::function<void(std::size_t, std::uint8_t)>& onByte = {});
    // A query in full form; onByte sees each payload byte (index from 0) as it arrives, and
    // again from 0 when the answer is asked for once more.
    QueryReply query(const QueryRequest& request,
                     const std::function<void(std::size_t, std::uint8_t)>& onByte = {});

    // A set command: text, parameter bytes (with a byte-gap pause after the listed 1-based
    // byte numbers), then "0" CR LF.
    bool set(std::string_view command, const std::vector<std::uint8_t>& params,
             std::initializer_list<std::size_t> pauseAfterByte = {});
    // A set command sent once after a failure, while the instrument is no longer counted as
    // held but has not been released yet (to give back what the failed operation took). It
    // needs only the port open, and its own failure is shown to nobody: the failure before it
    // has been reported.
    bool setAfterFailure(std::string_view command, const std::vector<std::uint8_t>& params);
    // A control command: the text with its terminator, then a 3-character answer that
    // `accept` judges.
    bool control(std::string_view textWithTerminator, const AckCheck& accept = isPlainAck);

    // Reports a failed command once and drops the instrument out of remote.
    void transmissionFailure(std::string_view command, WaitOutcome why);
    void transmissionFailure(std::string_view command, std::string_view detail);
    // A line added to every failure this frame reports (what the failure means for the
    // operation in progress); empty for none.
    void setFailureNote(std::string note) { failureNote_ = std::move(note); }

    // Drops what waits on the line before a command. A copy request among it is kept; one still
    // coming is finished first, so that none of it reaches the command, and a start of one
    // that nothing follows within the line's quiet time is dropped as a stray.
    void discardStaleInput();
    // The same for what waits and what follows it until the line is quiet (for a record's time
    // at most, and no later than `untilMs` on the clock): the identification's flushes, so
    // that the rest of an answer still arriving never reaches the identity. False when bytes
    // were still coming at the end: no answer of the instrument is that long, so another device
    // sends them, and nothing among them is kept.
    bool discardUntilQuiet(std::int64_t untilMs = std::numeric_limits<std::int64_t>::max());

    // Returns the instrument to local operation with "rm0"; silent when it does not answer.
    void releaseRemote();

    // The operation in progress can start again from its beginning (a read into its own copy,
    // the write-all): a break that the copy key explains then asks for that
    // (SerialLink::CopyKeyInOperation::startAgain) instead of giving the operation up.
    void setStartsAgain(bool startsAgain) { startsAgain_ = startsAgain; }
    bool startsAgain() const { return startsAgain_; }
    // The last answer was taken as data though it ended in a whole request line, and no
    // exchange has followed it: one that changes nothing ("trgsta?", its answer unused) shows
    // whether the line's late rest comes, before anything is taken over or sent on from it.
    void confirmNoLateRest();

    SerialLine& line() { return line_; }

private:
    // An answer taken, moved by copy requests, followed by other bytes, or failed (reported).
    enum class AnswerRead { Taken, MovedByCopyRequest, Unclear, Failed };

    // One exchange of a query: flush, send, echo, payload. Failed ones are reported.
    AnswerRead readAnswer(const QueryRequest& request,
                          const std::function<void(std::size_t, std::uint8_t)>& onByte,
                          std::vector<std::uint8_t>& payload);
    bool awaitHead(std::string_view command, std::size_t headLength);
    // Once `headLength` bytes of the answer have come, its first `length`, after any copy
    // request ahead of them (taken off and kept; the wait starts again, for the usual time-out
    // at most in all). Empty after a failure (reported).
    std::optional<std::vector<std::uint8_t>> receiveHead(std::string_view command,
                                                         std::size_t headLength,
                                                         std::size_t length);
    // Waits at most `timeoutMs` for `n` more bytes and adds them to `bytes`.
    WaitOutcome receiveMore(std::vector<std::uint8_t>& bytes, std::size_t n,
                            std::int64_t timeoutMs = kReplyTimeoutMs);
    // A payload judged for copy requests inside it by what followed it; a request taken off
    // the line is kept, a failed port reported.
    AnswerRead judgeCopyRequestInside(std::string_view command,
                                      const std::vector<std::uint8_t>& answer);
    // An answer of known text (an echo, an acknowledgement: `known`, `length` bytes) that holds
    // a request's start: each request is cut out and kept, and what the answer then lacks is
    // read. False after a failure (reported).
    bool cutCopyRequestsOut(std::string_view command, std::vector<std::uint8_t>& known,
                            std::size_t length);
    // Keeps the copy requests among `stale` (read through the pause after them); how many other
    // bytes there were.
    std::size_t keepCopyRequestsAmong(std::vector<std::uint8_t> stale);
    // The one place a request met on the line is kept: `lineBytes` of request lines (0: none),
    // printed after the operation. Met inside the answer to `command`, they are counted in what
    // may come late (SerialLink::CopyKeyInOperation::lateRest); between answers or ahead of one
    // (`command` empty) they pushed nothing out.
    void keepRequests(std::string_view command, std::size_t lineBytes);
    // Starts an exchange: stale input flushed (a request among it kept), and the answer it
    // awaits noted. False when the flushes met the late rest of an answer taken as data
    // already: the copy key's path is taken, or a transmission error where more came.
    bool beginExchange(AnswerStarts answerStarts);
    // A failure where bytes broke an answer (`arrived`, where an echo or an acknowledgement was
    // awaited; what followed a payload): reported, and a request line taken as data earlier in
    // the operation is kept; or, after copy requests in the operation, the copy key's path where
    // the late rest of what they pushed out explains the break (lateRestAhead).
    void answerBroken(std::string_view command, std::string_view detail,
                      std::vector<std::uint8_t> arrived = {});
    // The copy key's path after a break that its request, taken as data in the answer to
    // `command`, explains: the request is kept, and the operation starts again within the
    // bound on asking again (from this break if no move started it) where it can, else the
    // read is given up.
    void lateRestMet(std::string_view command);
    // The copy key moved an answer or broke an exchange now: how long ago its first move in the
    // operation was (recorded now if this is it), from which asking again is bounded.
    std::int64_t sinceFirstMove();
    void requestsInsteadOfAnswer(std::string_view command);
    // Requests moved answers for `movedForMs` past the bound, or (nullopt) one request in an
    // answer taken as data broke the next exchange: the read is given up, which is no
    // transmission error (see SerialLink::CopyKeyInOperation); a box unless the operation is
    // the program's own.
    void giveUpForCopyRequests(std::string_view command, std::optional<std::int64_t> movedForMs);
    bool acknowledge(std::string_view command, const AckCheck& accept);
    bool exchangeSet(std::string_view command, const std::vector<std::uint8_t>& params,
                     std::initializer_list<std::size_t> pauseAfterByte);
    void clearRemote();

    LinkContext& ctx_;
    SerialLine& line_;
    std::string failureNote_;
    bool silentFailures_ = false;
    bool startsAgain_ = false;
    // The echo or acknowledgement the exchange in progress awaits.
    AnswerStarts answerStarts_;
    // What requests had pushed out of answers before the exchange in progress began: only
    // their rest can come ahead of its echo or acknowledgement. A request met inside this
    // exchange's own echo is followed by the rest of that echo, not by another's.
    std::size_t pushedOutBefore_ = 0;
};

}  // namespace ql
