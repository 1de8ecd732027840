#include "CommandFrame.h"

#include <algorithm>
#include <utility>

namespace ql {

namespace {

// The longest answer there is, a record and its echo: stale bytes are read for at most its
// time on the line (and at least the reply time-out).
constexpr std::size_t kLongestAnswerBytes = 2047 + 12;

std::int64_t staleBytesMs(const SerialLine& line)
{
    return std::max(kReplyTimeoutMs, line.bytesTimeMs(kLongestAnswerBytes));
}
// Answers moved by copy requests are asked for again for this long from the first move in the
// operation (see kMovedAnswersMinMs and kMovedAnswersMinAsks).
std::int64_t movedAnswersBoundMs(const SerialLine& line)
{
    return std::max(kMovedAnswersMinMs,
                    kMovedAnswersMinAsks * line.bytesTimeMs(kLongestAnswerBytes));
}

// Whether bytes begin with an acknowledgement `accept` takes.
std::function<bool(ByteSpan)> acknowledgementStarts(const AckCheck& accept)
{
    return [accept](ByteSpan bytes) {
        return bytes.size() >= 3 && accept(std::string(bytes.begin(), bytes.begin() + 3));
    };
}

}  // namespace

bool isPlainAck(std::string_view reply)
{
    return reply == std::string_view("0\r\n", 3);
}

bool CommandFrame::guard() const
{
    const SerialLink::CopyKeyInOperation& key = ctx_.state.link.copyKey;
    return ctx_.port.isOpen() && ctx_.state.link.remoteHeld != 0 && !key.gaveUp && !key.startAgain;
}

void CommandFrame::clearRemote()
{
    ctx_.state.link.autoUpdate = 0;
    ctx_.state.link.remoteHeld = 0;
    ctx_.host.setRemoteBox(false);
    ctx_.host.setAutoBox(false);
}

void CommandFrame::transmissionFailure(std::string_view command, WaitOutcome why)
{
    if (why == WaitOutcome::PortFailed) {
        transmissionFailure(command, portGoneText(ctx_.state.link.comPort));
    } else {
        transmissionFailure(command, "No answer to \"" + std::string(command) +
                                         "\" within 8 seconds. Is the instrument on and "
                                         "connected?");
    }
}

void CommandFrame::transmissionFailure(std::string_view command, std::string_view detail)
{
    (void)command;
    // A port that failed is closed at once, so the next operation reopens it.
    if (ctx_.port.hasFailed()) ctx_.port.close();
    std::string text = kTransmissionErrorText;
    if (!detail.empty()) text += "\n" + std::string(detail);
    if (!failureNote_.empty()) text += "\n" + failureNote_;
    clearRemote();
    if (silentFailures_) return;
    ctx_.messages.show(text, kSerialErrorTitle, MessageIcon::None);
}

void CommandFrame::answerBroken(std::string_view command, std::string_view detail,
                                std::vector<std::uint8_t> arrived)
{
    // After copy requests in the operation: the rest of an answer they pushed out, come late?
    const SerialLink::CopyKeyInOperation::LateRest& rest = ctx_.state.link.copyKey.lateRest;
    if (pushedOutBefore_ > 0 && lateRestAhead(line_, std::move(arrived), pushedOutBefore_,
                                              answerStarts_, staleBytesMs(line_))) {
        const std::string came = rest.command.trimmed();
        lateRestMet(came.empty() ? command : std::string_view(came));
        return;
    }
    // The late rest of an answer that held a whole request line, taken as data because the
    // instrument paused too long after its request: that line was a request.
    if (ctx_.state.link.copyKey.requestTakenAsData) ctx_.state.link.copyRequestKept = true;
    transmissionFailure(command, detail);
}

bool CommandFrame::beginExchange(AnswerStarts answerStarts)
{
    discardStaleInput();
    answerStarts_ = std::move(answerStarts);
    SerialLink::CopyKeyInOperation::LateRest& rest = ctx_.state.link.copyKey.lateRest;
    rest.unconfirmed = false;
    pushedOutBefore_ = rest.pushedOut;
    // Bytes came after an answer taken as data that held a request line: no more than the
    // requests pushed out, they were such a rest; more, and that answer may hold shifted bytes
    // as well as the request's: never taken.
    const std::size_t stray = std::exchange(rest.strayBytes, 0);
    if (stray == 0) return true;
    (void)line_.receiveUntilQuiet(staleBytesMs(line_));
    if (stray > rest.pushedOut) {
        ctx_.state.link.copyRequestKept = true;
        transmissionFailure(rest.command.trimmed(),
                            "More bytes came after the answer to \"" +
                                std::string(rest.command.trimmed()) +
                                "\" than a copy request had pushed out: the answer is not taken.");
        return false;
    }
    lateRestMet(rest.command.trimmed());
    return false;
}

std::int64_t CommandFrame::sinceFirstMove()
{
    SerialLink::CopyKeyInOperation& key = ctx_.state.link.copyKey;
    const std::int64_t now = ctx_.clock.monotonicMs();
    if (key.firstMoveMs < 0) key.firstMoveMs = now;
    return now - key.firstMoveMs;
}

void CommandFrame::lateRestMet(std::string_view command)
{
    SerialLink::CopyKeyInOperation& key = ctx_.state.link.copyKey;
    // The line taken as data was the copy key's request: its page is printed.
    ctx_.state.link.copyRequestKept = true;
    const bool firstMove = key.firstMoveMs < 0;
    const std::int64_t since = sinceFirstMove();
    if (startsAgain_ && since <= movedAnswersBoundMs(line_)) {
        key.startAgain = true;
        return;
    }
    giveUpForCopyRequests(command, firstMove ? std::nullopt : std::optional(since));
}

void CommandFrame::confirmNoLateRest()
{
    if (ctx_.state.link.copyKey.lateRest.unconfirmed) (void)query("trgsta?", 1);
}

void CommandFrame::keepRequests(std::string_view command, std::size_t lineBytes)
{
    if (lineBytes == 0) return;
    ctx_.state.link.copyRequestKept = true;
    if (command.empty()) return;
    SerialLink::CopyKeyInOperation::LateRest& rest = ctx_.state.link.copyKey.lateRest;
    rest.pushedOut += lineBytes;
    rest.command.assign(std::string(command));
}

void CommandFrame::requestsInsteadOfAnswer(std::string_view command)
{
    transmissionFailure(command, "The instrument sent copy requests instead of the answer to \"" +
                                     std::string(command) + "\".");
}

void CommandFrame::giveUpForCopyRequests(std::string_view command,
                                         std::optional<std::int64_t> movedForMs)
{
    // Not a transmission error: the instrument stays held, "Auto" stays on, and a run the
    // program started goes on at its next step; only nothing more is sent in this operation.
    ctx_.state.link.copyKey.gaveUp = true;
    if (silentFailures_ || ctx_.state.link.unattended) return;
    std::string text =
        "The instrument's copy request came inside the answer to \"" + std::string(command) +
        (movedForMs
             ? "\" again and again for " + std::to_string((*movedForMs + 500) / 1000) + " seconds"
             : "\"") +
        ": the answer is not taken.";
    if (!failureNote_.empty()) text += "\n" + failureNote_;
    ctx_.messages.show(text, kSerialErrorTitle, MessageIcon::None);
}

bool CommandFrame::awaitHead(std::string_view command, std::size_t headLength)
{
    WaitOutcome w = line_.waitForBytes(1);
    if (w == WaitOutcome::Ready) w = line_.waitForBytes(headLength);
    if (w == WaitOutcome::Ready) return true;
    transmissionFailure(command, w);
    return false;
}

std::optional<std::vector<std::uint8_t>> CommandFrame::receiveHead(std::string_view command,
                                                                   std::size_t headLength,
                                                                   std::size_t length)
{
    const std::int64_t start = ctx_.clock.monotonicMs();
    std::vector<std::uint8_t> head;
    for (;;) {
        if (head.empty()) {
            if (!awaitHead(command, headLength)) return std::nullopt;
            head = line_.receiveBytes(std::min(length, kCopyRequestStart.size()));
        }
        // The copy key pressed as the command went out: the request comes first, and the
        // answer is still awaited as usual.
        std::size_t taken = 0;
        const AheadOfAnswer ahead = takeCopyRequestAhead(line_, head, taken);
        if (ahead == AheadOfAnswer::Answer && !head.empty()) break;
        if (ahead == AheadOfAnswer::TimedOut || ahead == AheadOfAnswer::PortFailed) {
            transmissionFailure(command, ahead == AheadOfAnswer::PortFailed
                                             ? WaitOutcome::PortFailed
                                             : WaitOutcome::TimedOut);
            return std::nullopt;
        }
        if (ahead == AheadOfAnswer::NoRequestLine) {
            answerBroken(command,
                         "The answer to \"" + std::string(command) + "\" began with \"" +
                             visibleBytes(head) + "\" instead of its echo.",
                         head);
            return std::nullopt;
        }
        keepRequests({}, taken);  // ahead of the answer, it pushed none of it out
        if (ctx_.clock.monotonicMs() - start > kRequestsInsteadOfAnswerMs) {
            requestsInsteadOfAnswer(command);
            return std::nullopt;
        }
    }
    if (head.size() < length) {
        if (const WaitOutcome w = receiveMore(head, length - head.size());
            w != WaitOutcome::Ready) {
            transmissionFailure(command, w);
            return std::nullopt;
        }
    }
    return head;
}

WaitOutcome CommandFrame::receiveMore(std::vector<std::uint8_t>& bytes, std::size_t n,
                                      std::int64_t timeoutMs)
{
    const WaitOutcome w = line_.waitForBytes(n, timeoutMs);
    if (w != WaitOutcome::Ready) return w;
    const std::vector<std::uint8_t> more = line_.receiveBytes(n);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return w;
}

CommandFrame::AnswerRead CommandFrame::judgeCopyRequestInside(
    std::string_view command, const std::vector<std::uint8_t>& answer)
{
    const CopyRequestInside inside = ql::judgeCopyRequestInside(line_, answer);
    keepRequests(command, inside.requestBytes);
    if (inside.lineTakenAsData > 0) {
        SerialLink::CopyKeyInOperation& key = ctx_.state.link.copyKey;
        key.requestTakenAsData = true;
        key.lateRest.pushedOut += inside.lineTakenAsData;
        key.lateRest.command.assign(std::string(command));
        key.lateRest.unconfirmed = true;
    }
    if (inside.portFailed) {
        transmissionFailure(command, WaitOutcome::PortFailed);
        return AnswerRead::Failed;
    }
    switch (inside.judged) {
        case AnswerJudged::AsItCame: return AnswerRead::Taken;
        case AnswerJudged::Moved: return AnswerRead::MovedByCopyRequest;
        case AnswerJudged::Unclear: break;
    }
    return AnswerRead::Unclear;
}

bool CommandFrame::cutCopyRequestsOut(std::string_view command, std::vector<std::uint8_t>& known,
                                      std::size_t length)
{
    const std::int64_t start = ctx_.clock.monotonicMs();
    while (holdsCopyRequestStart(known)) {
        RequestsCut cut;
        WaitOutcome w = takeCopyRequestOut(line_, known, cut);
        keepRequests(command, cut.bytes);
        if (w == WaitOutcome::Ready && known.size() < length) {
            // A request ending in CR alone between an acknowledgement's CR and LF took that LF
            // for its own: given back when nothing followed it within the pause.
            const bool ownLf = cut.lfAfterCr && !known.empty() && known.size() + 1 == length &&
                               known.back() == '\r';
            if (ownLf && !cut.followed)
                known.push_back('\n');
            else
                w = receiveMore(known, length - known.size());
        }
        if (w != WaitOutcome::Ready) {
            transmissionFailure(command, w);
            return false;
        }
        if (!cut.taken) break;
        if (ctx_.clock.monotonicMs() - start > kRequestsInsteadOfAnswerMs) {
            requestsInsteadOfAnswer(command);
            return false;
        }
    }
    return true;
}

QueryReply CommandFrame::query(std::string_view command, std::size_t payloadLength,
                               const std::function<void(std::size_t, std::uint8_t)>& onByte)
{
    return query(QueryRequest{command, {}, command.size() + 1, payloadLength}, onByte);
}

QueryReply CommandFrame::query(const QueryRequest& request,
                               const std::function<void(std::size_t, std::uint8_t)>& onByte)
{
    QueryReply reply;
    if (!guard()) return reply;
    LinkBusyScope busy(ctx_.state);
    // A query changes nothing in the instrument, so an answer that copy requests moved is asked
    // for again (the requests are kept and served after the operation), and so is one that
    // other bytes followed, once. Moved answers are asked for again while the operation's first
    // move lies less than movedAnswersBoundMs back; an ask in flight is never cut short.
    const std::string command(request.command);
    for (bool first = true;; first = false) {
        const AnswerRead answer = readAnswer(request, onByte, reply.payload);
        if (answer == AnswerRead::Taken || answer == AnswerRead::Failed) {
            reply.ok = answer == AnswerRead::Taken;
            return reply;
        }
        if (answer == AnswerRead::Unclear) {
            if (first) continue;
            answerBroken(command, "Bytes that are no copy request followed the answer to \"" +
                                      command + "\": the answer is not taken.");
            return reply;
        }
        const std::int64_t since = sinceFirstMove();
        if (since <= movedAnswersBoundMs(line_)) continue;
        giveUpForCopyRequests(command, since);
        return reply;
    }
}

CommandFrame::AnswerRead CommandFrame::readAnswer(
    const QueryRequest& request, const std::function<void(std::size_t, std::uint8_t)>& onByte,
    std::vector<std::uint8_t>& payload)
{
    payload.clear();
    // The echo is what the instrument received: the command text and the request bytes.
    std::vector<std::uint8_t> sent(request.command.begin(), request.command.end());
    sent.insert(sent.end(), request.requestBytes.begin(), request.requestBytes.end());
    if (!beginExchange([sent](ByteSpan bytes) {
            return bytes.size() >= sent.size() &&
                   std::equal(sent.begin(), sent.end(), bytes.begin());
        }))
        return AnswerRead::Failed;
    if (!line_.sendString(request.command) || !line_.sendBytes(request.requestBytes)) {
        transmissionFailure(request.command, WaitOutcome::PortFailed);
        return AnswerRead::Failed;
    }
    auto echo = receiveHead(request.command, request.headLength, sent.size());
    if (!echo) return AnswerRead::Failed;
    // The copy key pressed as the instrument echoed: the echo's text is known, so the request's
    // line inside it is cut out and the answer read on.
    if (*echo != sent && !cutCopyRequestsOut(request.command, *echo, sent.size()))
        return AnswerRead::Failed;
    if (*echo != sent) {
        if (line_.portFailed()) {
            transmissionFailure(request.command, WaitOutcome::PortFailed);
            return AnswerRead::Failed;
        }
        // Bytes ahead of the echo (or a reply meant for an earlier command) would shift every
        // payload byte: refused, never data.
        answerBroken(request.command,
                     "The answer to \"" + std::string(request.command) + "\" began with \"" +
                         visibleBytes(*echo) + "\" instead of its echo.",
                     *echo);
        return AnswerRead::Failed;
    }
    payload.reserve(request.payloadLength);
    while (payload.size() < request.payloadLength) {
        const WaitOutcome w = line_.waitForBytes(1);
        if (w != WaitOutcome::Ready) {
            transmissionFailure(request.command, w);
            return AnswerRead::Failed;
        }
        // Everything waiting is taken at once; each byte still had its own bounded wait.
        const long waiting = line_.inputCount();
        const std::size_t want = std::min<std::size_t>(request.payloadLength - payload.size(),
                                                       waiting > 0 ? waiting : 1);
        for (std::uint8_t b : line_.receiveBytes(want)) {
            if (onByte) onByte(payload.size(), b);
            payload.push_back(b);
        }
    }
    return judgeCopyRequestInside(request.command, payload);
}

bool CommandFrame::acknowledge(std::string_view command, const AckCheck& accept)
{
    auto head = receiveHead(command, 3, 3);
    if (!head) return false;
    // The copy key pressed as the instrument acknowledged: its request line sits inside the
    // three characters (no acknowledgement holds its text) and is cut out of them.
    if (!cutCopyRequestsOut(command, *head, 3)) return false;
    if (accept(std::string(head->begin(), head->end()))) return true;
    answerBroken(command, "The instrument did not acknowledge \"" + std::string(command) + "\".",
                 *head);
    return false;
}

bool CommandFrame::set(std::string_view command, const std::vector<std::uint8_t>& params,
                       std::initializer_list<std::size_t> pauseAfterByte)
{
    if (!guard()) return false;
    return exchangeSet(command, params, pauseAfterByte);
}

bool CommandFrame::setAfterFailure(std::string_view command,
                                   const std::vector<std::uint8_t>& params)
{
    if (!ctx_.port.isOpen()) return false;
    // The rest of the failed answer may still be on its way (a record's time at most): once the
    // line is quiet it can no longer be taken for this command's acknowledgement.
    (void)line_.receiveUntilQuiet(staleBytesMs(line_));
    ctx_.state.link.copyKey.lateRest = {};
    silentFailures_ = true;
    const bool ok = exchangeSet(command, params, {});
    silentFailures_ = false;
    return ok;
}

bool CommandFrame::exchangeSet(std::string_view command, const std::vector<std::uint8_t>& params,
                               std::initializer_list<std::size_t> pauseAfterByte)
{
    LinkBusyScope busy(ctx_.state);
    if (!beginExchange(acknowledgementStarts(isPlainAck))) return false;
    if (!line_.sendString(command)) {
        transmissionFailure(command, WaitOutcome::PortFailed);
        return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!line_.sendByte(params[i])) {
            transmissionFailure(command, WaitOutcome::PortFailed);
            return false;
        }
        for (std::size_t after : pauseAfterByte)
            if (after == i + 1) line_.waitTimerTicks();
    }
    return acknowledge(command, isPlainAck);
}

bool CommandFrame::control(std::string_view textWithTerminator, const AckCheck& accept)
{
    if (!guard()) return false;
    LinkBusyScope busy(ctx_.state);
    if (!beginExchange(acknowledgementStarts(accept))) return false;
    std::string_view command = textWithTerminator;
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n'))
        command.remove_suffix(1);
    if (!line_.sendString(textWithTerminator)) {
        transmissionFailure(command, WaitOutcome::PortFailed);
        return false;
    }
    return acknowledge(command, accept);
}

void CommandFrame::discardStaleInput()
{
    std::vector<std::uint8_t> stale;
    if (const long waiting = line_.inputCount(); waiting > 0)
        stale = line_.receiveBytes(static_cast<std::size_t>(waiting));
    const std::size_t others = keepCopyRequestsAmong(stale);
    // Met after an answer taken as data that held a request line: perhaps its late rest.
    SerialLink::CopyKeyInOperation& key = ctx_.state.link.copyKey;
    if (key.requestTakenAsData) key.lateRest.strayBytes += others;
}

bool CommandFrame::discardUntilQuiet(std::int64_t untilMs)
{
    if (line_.inputCount() <= 0) return true;
    // For a record's time at most: the rest of one a failure cut short may still be coming.
    const std::int64_t left = untilMs - line_.nowMs();
    SerialLine::QuietRead stale =
        line_.readUntilQuiet(std::clamp<std::int64_t>(left, 0, staleBytesMs(line_)));
    if (!stale.quiet) return false;
    keepCopyRequestsAmong(std::move(stale.bytes));
    return true;
}

std::size_t CommandFrame::keepCopyRequestsAmong(std::vector<std::uint8_t> stale)
{
    if (stale.empty()) return 0;
    // A request the flush cut is finished here, and what follows it read through; a start that
    // nothing follows was a stray.
    if (holdsCopyRequestStart(stale)) (void)readPastCopyKeyPause(line_, stale, staleBytesMs(line_));
    keepRequests({}, cutCopyRequests(stale).bytes);
    return stale.size();
}

void CommandFrame::releaseRemote()
{
    LinkBusyScope busy(ctx_.state);
    if (ctx_.port.isOpen()) {
        discardStaleInput();
        ctx_.state.link.copyKey.lateRest = {};
        // The answer is not judged: the instrument is let go either way. A copy request ahead
        // of it or inside it is kept all the same.
        silentFailures_ = true;
        if (line_.sendString("rm0\r"))
            if (auto head = receiveHead("rm0", 3, 3)) (void)cutCopyRequestsOut("rm0", *head, 3);
        silentFailures_ = false;
        if (ctx_.port.hasFailed()) ctx_.port.close();
    }
    clearRemote();
}

}  // namespace ql
