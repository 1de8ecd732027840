/*
 * Serves as an in-process serial port with the simulated instrument behind it. write queues bytes
 * back to back at the program's line rate. pump, which every port call runs first, delivers each
 * byte whose stop bit has passed to the simulator and schedules its replies on receiving_ at the
 * instrument's rate. Bytes are garbled when the program's line settings differ from the
 * instrument's. A device table, vanish and fail model missing, busy and removed devices.
 */
#include "SimulatedPort.h"

#include <algorithm>

#include "LineTiming.h"

namespace ql::scopesim {

SimulatedPort::SimulatedPort(ScopeSimulator& simulator, Clock& clock)
    : sim_(simulator), clock_(clock)
{
    // The hook captures this, so the destructor must remove it before the simulator can call it
    // again.
    sim_.setSyncHook([this] { pump(); });
}

SimulatedPort::~SimulatedPort()
{
    sim_.setSyncHook(nullptr);
}

void SimulatedPort::addDevice(const std::string& name, DeviceKind kind)
{
    devices_[name] = kind;
}

LineSettings SimulatedPort::instrumentLine() const
{
    LineSettings line;
    line.baudRate = sim_.config().baudRate;
    line.dataBits = 8;
    line.parity = Parity::None;
    line.stopBits = sim_.config().stopBits;
    return line;
}

PortOpenResult SimulatedPort::open(const std::string& device, const LineSettings& settings)
{
    if (open_) close();
    DeviceKind kind = DeviceKind::Instrument;
    // With no devices registered, any name opens the instrument.
    if (!devices_.empty()) {
        const auto it = devices_.find(device);
        if (it == devices_.end()) return PortOpenResult{false, device + ": no such device"};
        kind = it->second;
    }
    if (kind == DeviceKind::Busy) return PortOpenResult{false, device + ": device is busy"};
    // Only the instrument can be removed; a vanished flag does not block other device kinds.
    if (kind == DeviceKind::Instrument && vanished_)
        return PortOpenResult{false, device + ": device has been removed"};
    device_ = device;
    kind_ = kind;
    programLine_ = settings;
    open_ = true;
    failed_ = false;
    sending_.clear();
    sendFreeUs_ = nowUs();
    receiving_.clear();
    receiving_.setByteDurationUs(byteDurationUs(instrumentLine()));
    ++openCount_;
    // What the instrument (or another device) said while nobody listened is lost.
    if (attached()) sim_.advanceTo(nowUs());
    sim_.takeReplies();
    return PortOpenResult{true, {}};
}

void SimulatedPort::close()
{
    // Bytes that are already due still reach the instrument before the queues are dropped.
    if (open_ && !failed_) pump();
    open_ = false;
    failed_ = false;
    sending_.clear();
    receiving_.clear();
}

void SimulatedPort::fail()
{
    failed_ = true;
    // Also set here, so that reopening the instrument fails until reconnect().
    vanished_ = true;
    sending_.clear();
    receiving_.clear();
}

void SimulatedPort::vanish()
{
    vanished_ = true;
    if (open_ && attached()) fail();
}

void SimulatedPort::reconnect()
{
    vanished_ = false;
}

void SimulatedPort::collectReplies()
{
    const bool match = linesMatch(programLine_, instrumentLine());
    // Replies are always drained from the simulator, but only scheduled while an attached, working
    // port is open; the second argument asks for garbling when the lines differ.
    for (const Reply& r : sim_.takeReplies())
        if (open_ && attached() && !failed_) receiving_.schedule(r, !match);
}

// Moves time forward to the clock: every sent byte whose last stop bit has passed reaches the
// instrument, whose answers are queued on the return line.
void SimulatedPort::pump()
{
    if (!open_ || failed_) {
        sim_.takeReplies();
        return;
    }
    const std::int64_t now = nowUs();
    const bool match = linesMatch(programLine_, instrumentLine());
    while (!sending_.empty() && sending_.front().endUs <= now) {
        const SentByte b = sending_.front();
        // A byte ending at or after the vanish time never arrives, and it stays queued.
        if (const auto v = receiving_.vanishAtUs(); v && *v <= b.endUs) break;
        sending_.pop_front();
        if (attached()) sim_.receiveByte(match ? b.value : garbled(b.value), b.startUs, b.endUs);
        // Collecting after every byte keeps replies in the order their commands finished.
        collectReplies();
    }
    if (attached()) sim_.advanceTo(now);
    collectReplies();
    // fail() clears both queues, so nothing more can be read once the vanish time has passed.
    if (const auto v = receiving_.vanishAtUs(); v && *v <= now) fail();
}

long SimulatedPort::inputCount()
{
    pump();
    if (!open_) return 0;
    // -1 reports a failed port, as opposed to 0 for a closed one.
    if (failed_) return -1;
    return static_cast<long>(receiving_.readyCount(nowUs()));
}

std::size_t SimulatedPort::read(std::span<std::uint8_t> out)
{
    pump();
    if (!open_ || failed_) return 0;
    const auto bytes = receiving_.takeReady(nowUs(), out.size());
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return bytes.size();
}

bool SimulatedPort::write(std::span<const std::uint8_t> bytes)
{
    pump();
    if (!open_ || failed_) return false;
    const std::int64_t duration = byteDurationUs(programLine_);
    for (std::uint8_t b : bytes) {
        // Bytes follow one another without gaps. With a 500 µs byte, now = 1000 and an idle line,
        // three bytes occupy 1000–1500, 1500–2000 and 2000–2500.
        const std::int64_t start = std::max(nowUs(), sendFreeUs_);
        sending_.push_back(SentByte{b, start, start + duration});
        sendFreeUs_ = start + duration;
    }
    return true;
}

long SimulatedPort::outputCount()
{
    pump();
    if (!open_) return 0;
    if (failed_) return -1;
    return static_cast<long>(sending_.size());
}

void SimulatedPort::discardInput()
{
    pump();
    if (open_ && !failed_) receiving_.discardReady(nowUs());
}

void SimulatedPort::discardOutput()
{
    pump();
    sending_.clear();
    // With the queue empty, the next write starts at the current time.
    sendFreeUs_ = nowUs();
}

bool SimulatedPort::hasFailed() const
{
    if (!open_) return false;
    if (failed_) return true;
    // Reports a passed vanish time even when no pump() has turned it into failed_ yet.
    const auto v = receiving_.vanishAtUs();
    return v && *v <= nowUs();
}

}  // namespace ql::scopesim
