/*
 * Opens the stored port or a search port, sends text byte by byte, and reads replies by count, by
 * waiting for a count, or until the line goes quiet. Every wait polls the port's counters on the
 * monotonic clock and idles between polls. Most waits also let the host handle events, so the
 * interface stays alive. A negative count or a failed port ends any wait at once.
 */
#include "SerialLine.h"

#include "PortMap.h"

#include <algorithm>

namespace ql {

std::string portGoneText(int comPort)
{
    const auto device = portDevice(comPort);
    // Without a device for the number, the text names the number itself, as in "The port of port
    // number 7 is no longer there".
    const std::string name = device ? *device : "of port number " + std::to_string(comPort);
    return "The port " + name +
           " is no longer there (adapter unplugged, or the other end of the line closed). "
           "The next Read opens it again.";
}

bool SerialLine::openComPort()
{
    // Closing first makes every open a fresh one at the stored baud rate.
    if (ctx_.port.isOpen()) ctx_.port.close();
    const int portNumber = ctx_.state.link.comPort;
    const auto device = portDevice(portNumber);
    std::string reason;
    if (!device) {
        reason = "Port number " + std::to_string(portNumber) + " is not one of 1 to 4.";
    } else {
        const LineSettings settings{ctx_.state.link.baudRate, 8, Parity::None, 2};
        const PortOpenResult result = ctx_.port.open(*device, settings);
        if (result.ok) {
            // Emptying both buffers keeps stale bytes from before the open from being taken as the
            // start of a reply.
            ctx_.port.discardOutput();
            ctx_.port.discardInput();
            // A copy request kept before the port closed went with it: none is printed late.
            ctx_.state.link.copyRequestKept = false;
            return true;
        }
        reason = result.reason;
    }
    // Each failure path closes the port, so it is never left open after a failed attempt.
    ctx_.port.close();
    std::string text = kCannotOpenPortText;
    // An empty reason shows the general text alone.
    if (!reason.empty()) text += "\n" + reason;
    ctx_.messages.show(text, kSerialErrorTitle, MessageIcon::None);
    return false;
}

bool SerialLine::openForSearch(int portNumber)
{
    if (ctx_.port.isOpen()) ctx_.port.close();
    const auto device = portDevice(portNumber);
    if (!device) return false;
    if (!ctx_.port.open(*device, LineSettings{19200, 8, Parity::None, 1}).ok) {
        ctx_.port.close();
        return false;
    }
    ctx_.port.discardOutput();
    ctx_.port.discardInput();
    return true;
}

bool SerialLine::drainOutput()
{
    const std::int64_t start = ctx_.clock.monotonicMs();
    for (;;) {
        ctx_.host.pumpEvents();
        const long pending = ctx_.port.outputCount();
        // A negative output count or a failed port counts as failure at once.
        if (pending < 0 || ctx_.port.hasFailed()) return false;
        if (pending < 1) return true;
        // Bytes still pending after kReplyTimeoutMs give up the wait.
        if (ctx_.clock.monotonicMs() - start > kReplyTimeoutMs) return false;
        ctx_.clock.idle();
    }
}

bool SerialLine::sendByte(std::uint8_t b)
{
    if (!ctx_.port.isOpen()) return false;
    const std::uint8_t one[1] = {b};
    if (!ctx_.port.write(one)) return false;
    // Draining after each byte means a failure stops a string at the first byte that did not
    // leave; the bytes before it were already sent.
    return drainOutput();
}

bool SerialLine::sendString(std::string_view text)
{
    for (char c : text)
        if (!sendByte(static_cast<std::uint8_t>(c))) return false;
    return true;
}

bool SerialLine::sendBytes(const std::vector<std::uint8_t>& bytes)
{
    for (std::uint8_t b : bytes)
        if (!sendByte(b)) return false;
    return true;
}

std::vector<std::uint8_t> SerialLine::receiveBytes(std::size_t n)
{
    std::vector<std::uint8_t> out(n);
    std::size_t got = 0;
    while (got < n) {
        const std::size_t k = ctx_.port.read(std::span<std::uint8_t>(out).subspan(got));
        // A read that returns nothing ends early, and the result shrinks to the bytes that
        // arrived.
        if (k == 0) break;
        got += k;
    }
    out.resize(got);
    return out;
}

std::string SerialLine::receiveString(std::size_t n)
{
    const auto bytes = receiveBytes(n);
    return std::string(bytes.begin(), bytes.end());
}

std::int64_t SerialLine::bytesTimeMs(std::size_t n) const
{
    // A baud rate of zero or less falls back to 19200, which avoids a division by zero.
    const std::int64_t baud = ctx_.state.link.baudRate > 0 ? ctx_.state.link.baudRate : 19200;
    // For example, 10 bytes at 19200 baud give 110000 / 19200 = 5 after integer division, plus 1
    // for the cut fraction: 6 ms.
    return static_cast<std::int64_t>(n) * 11 * 1000 / baud + 1;
}

std::int64_t SerialLine::quietMs() const
{
    // At 19200 baud the 6 ms of ten bytes is raised to 20; at 1200 baud ten bytes give 92 ms.
    return std::max<std::int64_t>(20, bytesTimeMs(10));
}

std::vector<std::uint8_t> SerialLine::receiveUntilQuiet(std::int64_t maxMs)
{
    return readUntilQuiet(maxMs).bytes;
}

SerialLine::QuietRead SerialLine::readUntilQuiet(std::int64_t maxMs)
{
    const std::int64_t quiet = quietMs();
    const std::int64_t start = ctx_.clock.monotonicMs();
    QuietRead read;
    // Quiet is measured from the start until a byte comes, so a silent line ends the read after
    // one quiet period, with no bytes and quiet true.
    std::int64_t lastByte = start;
    for (;;) {
        const long waiting = ctx_.port.inputCount();
        // On a port failure, quiet stays false: a true value would already have ended the loop.
        if (waiting < 0 || ctx_.port.hasFailed()) break;
        if (waiting > 0) {
            const std::vector<std::uint8_t> more = receiveBytes(static_cast<std::size_t>(waiting));
            read.bytes.insert(read.bytes.end(), more.begin(), more.end());
            lastByte = ctx_.clock.monotonicMs();
        }
        const std::int64_t now = ctx_.clock.monotonicMs();
        read.quiet = now - lastByte >= quiet;
        // maxMs bounds the whole read even while bytes keep coming.
        if (read.quiet || now - start > maxMs) break;
        ctx_.host.pumpEvents();
        ctx_.clock.idle();
    }
    return read;
}

WaitOutcome SerialLine::waitForBytes(std::size_t k, std::int64_t timeoutMs, EventPolicy events)
{
    const std::int64_t start = ctx_.clock.monotonicMs();
    for (;;) {
        const long waiting = ctx_.port.inputCount();
        // A closed port counts as failed too.
        if (waiting < 0 || ctx_.port.hasFailed() || !ctx_.port.isOpen())
            return WaitOutcome::PortFailed;
        // More than k waiting bytes is also Ready; they stay buffered for the caller to read.
        if (static_cast<std::size_t>(waiting) >= k) return WaitOutcome::Ready;
        if (ctx_.clock.monotonicMs() - start > timeoutMs) return WaitOutcome::TimedOut;
        if (events == EventPolicy::Pump) ctx_.host.pumpEvents();
        ctx_.clock.idle();
    }
}

void SerialLine::waitTimerTicks()
{
    // timer2Ticks is 0 during the pause and 2 once both 50 ms ticks have passed.
    ctx_.state.link.timer2Ticks = 0;
    const std::int64_t start = ctx_.clock.monotonicMs();
    while (ctx_.clock.monotonicMs() - start < kByteGapPauseMs) {
        ctx_.host.pumpEvents();
        ctx_.clock.idle();
    }
    ctx_.state.link.timer2Ticks = 2;
}

}  // namespace ql
