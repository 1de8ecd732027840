/*
 * Turns timed bytes from the serial line into commands and timed answers for a transport.
 * receiveByte records each byte and feeds it to the parser; every command the parser completes, or
 * gives up on in advanceTo, goes through handle. handle consults the injected faults, asks the
 * Instrument for an answer, and queues the answer in pending_ with its start time. takeReplies
 * drains that queue. When babble is configured, incoming bytes are ignored and advanceTo produces
 * the other device's bursts instead.
 */
#include "ScopeSimulator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "LineTiming.h"
#include "state/Numeric.h"

namespace ql::scopesim {

namespace {

// The other device sends this many bytes every kBurstEveryUs.
constexpr std::size_t kBurstBytes = 8;
constexpr std::int64_t kBurstEveryUs = 10'000;

const SimulatorConfig& checked(const SimulatorConfig& config)
{
    // Runs inside the member initialiser list, so an unusable configuration throws before
    // instrument_ and parser_ are built from config_.
    if (auto problem = configProblem(config)) throw std::invalid_argument(*problem);
    return config;
}

}  // namespace

ScopeSimulator::ScopeSimulator(Clock& clock, SimulatorConfig config)
    : clock_(clock),
      config_(checked(config)),
      instrument_(config_),
      // Firmware below 1.05 puts "," between start and count of a waveform request.
      parser_(firmwareAtLeast(instrument_.firmware(), 1.05f) ? 4 : 5),
      nextBurstUs_(nowUs())
{
}

std::int64_t ScopeSimulator::latencyUs() const
{
    // Rounds to the nearest microsecond: the default 2.0 ms gives 2000, and 0.0015 ms gives 1.5,
    // which rounds to 2.
    return static_cast<std::int64_t>(std::llround(config_.latencyMs * 1000.0));
}

void ScopeSimulator::receiveByte(std::uint8_t value, std::int64_t startUs, std::int64_t endUs)
{
    // With another device on the port, incoming bytes are neither recorded nor parsed, so no
    // command ever forms.
    if (!config_.babble.empty()) return;  // the other device hears nothing
    recorder_.addByte(value, startUs, endUs);
    CommandParser::Output out = parser_.feed(value, startUs, endUs);
    if (out.lineFeedAfterControl) {
        // A line feed the parser reports after a control byte is added to the terminator of the
        // last recorded command, not treated as a new command.
        if (CommandRecord* last = recorder_.lastCommand()) last->received.terminator += "\n";
    }
    for (ReceivedCommand& c : out.commands) handle(std::move(c));
}

void ScopeSimulator::advanceTo(std::int64_t nowUs)
{
    if (!config_.babble.empty()) return babbleUntil(nowUs);
    // expire hands back a command whose wait has run out; it goes through handle like any other so
    // that it is recorded and noted.
    if (auto abandoned = parser_.expire(nowUs)) handle(std::move(*abandoned));
}

void ScopeSimulator::babbleUntil(std::int64_t nowUs)
{
    const LineSettings line{config_.baudRate, 8, Parity::None, config_.stopBits};
    // Worked case: if 8 bytes take 12,000 µs, (12000 + 9999) / 10000 gives 2 ticks, so bursts
    // start 20 ms apart; any burst up to 10,000 µs gives 1 tick.
    const std::int64_t burstUs = static_cast<std::int64_t>(kBurstBytes) * byteDurationUs(line);
    // A burst starts on the next 10 ms tick once the one before it is out.
    const std::int64_t ticksPerBurst =
        std::max<std::int64_t>(1, (burstUs + kBurstEveryUs - 1) / kBurstEveryUs);
    // nextBurstUs_ starts at construction time and only moves forward, so each call adds just the
    // bursts whose start has passed since the last call.
    for (; nextBurstUs_ <= nowUs; nextBurstUs_ += ticksPerBurst * kBurstEveryUs) {
        Reply burst;
        burst.originUs = nextBurstUs_;
        for (std::size_t i = 0; i < kBurstBytes; ++i) {
            if (config_.babble != "random") {
                burst.append(static_cast<std::uint8_t>(config_.babble[0]));
                continue;
            }
            // babbleState_ carries over from burst to burst; each step feeds the top byte of the
            // 32-bit state to the line.
            babbleState_ ^= babbleState_ << 13;  // xorshift: the same bytes on every run
            babbleState_ ^= babbleState_ >> 17;
            babbleState_ ^= babbleState_ << 5;
            burst.append(static_cast<std::uint8_t>(babbleState_ >> 24));
        }
        pending_.push_back(std::move(burst));
    }
}

void ScopeSimulator::handle(ReceivedCommand command)
{
    CommandRecord record{std::move(command), false, {}};
    const ReceivedCommand& c = record.received;
    // Unparsed bytes and abandoned commands get no answer; they go to both the protocol notes and
    // the recording.
    if (!c.spec || c.abandoned) {
        record.note = c.abandoned ? "incomplete command given up" : "bytes that form no command";
        notes_.push_back(record.describe() + ": " + record.note);
        recorder_.addCommand(std::move(record));
        return;
    }

    std::optional<Fault> fault;
    // Only the first matching fault applies. A one-shot fault is erased, and the loop breaks at
    // once so the invalidated iterator is never advanced.
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->matches(c.text)) continue;
        fault = *it;
        if (!it->everyTime) faults_.erase(it);
        break;
    }
    // A silenced command is recorded with answered left false and is not added to the protocol
    // notes.
    if (fault && fault->kind == FaultKind::Silence) {
        record.note = "silenced by fault " + fault->describe();
        recorder_.addCommand(std::move(record));
        return;
    }

    Instrument::Answer a = instrument_.answer(c, c.endUs());
    record.note = a.note;
    if (!a.note.empty()) notes_.push_back(record.describe() + ": " + a.note);
    if (a.reply) {
        Reply r = std::move(*a.reply);
        // The fault may rewrite the reply, using the copy request text and its pause converted to
        // microseconds.
        if (fault)
            fault->applyTo(r, copyRequest(), std::llround(config_.copyRequestPauseMs * 1000.0));
        // Answers start a fixed latency after the command's last byte.
        r.originUs = c.endUs() + latencyUs();
        record.answered = true;
        pending_.push_back(std::move(r));
    }
    recorder_.addCommand(std::move(record));
}

std::vector<Reply> ScopeSimulator::takeReplies()
{
    std::vector<Reply> out;
    // Swapping leaves pending_ empty, so each reply is handed out exactly once.
    out.swap(pending_);
    return out;
}

void ScopeSimulator::emitSpontaneous(std::string_view bytes)
{
    // The hook runs before the reply is queued, so answers to bytes already due are queued first
    // and line order is kept.
    if (syncHook_) syncHook_();
    Reply r;
    r.append(bytes);
    r.originUs = nowUs();
    pending_.push_back(std::move(r));
}

std::string ScopeSimulator::copyRequest() const
{
    return std::string(kCopyRequestText) + config_.copyRequestEnd;
}

void ScopeSimulator::pressCopyKey()
{
    emitSpontaneous(copyRequest());
}

void ScopeSimulator::sendUnsolicited(std::string_view bytes)
{
    emitSpontaneous(bytes);
}

}  // namespace ql::scopesim
