#include "PortSearch.h"

#include <algorithm>
#include <utility>

#include "Identification.h"
#include "PortMap.h"
#include "state/Numeric.h"
#include "state/Text.h"

namespace ql {

PortSearch::PortAnswer PortSearch::askPort(int portNumber)
{
    SerialLine& line = frame_.line();
    PortAnswer answer;
    // All of the port's questions wait no longer than a silent port makes them wait.
    const std::int64_t until = line.nowMs() + kIdentifyBoundMs;
    // Two wake-ups: the first may only bring the instrument's interface to life.
    line.sendString(" \r");
    line.waitForBytes(3, std::clamp<std::int64_t>(until - line.nowMs(), 0, kReplyTimeoutMs));
    line.sendString(" \r");
    const IdentityReply reply =
        identification_.askIdentity("id?", kIdentityReplyLength, portNumber, until);
    if (reply.lineBusy) answer.note = reply.cause;
    if (!reply.text) return answer;
    const auto model = modelNameFromReply(*reply.text);
    if (!model) return answer;
    answer.modelName = *model;
    const Result<bool> known = identification_.knowsModel(*model);
    answer.known = known.ok() && known.value();
    answer.unsupported = known.ok() && !known.value();
    if (!known.ok()) answer.note = known.failure().text;
    // The instrument asked is let go again (another device is sent nothing more). A copy
    // request right behind the release's acknowledgement is taken before the port closes.
    frame_.releaseRemote();
    if (line.waitForBytes(1, line.quietMs()) == WaitOutcome::Ready)
        (void)frame_.discardUntilQuiet(until);
    return answer;
}

PortSearchResult PortSearch::autoSearchPort()
{
    LinkBusyScope busy(ctx_.state);
    SerialLine& line = frame_.line();
    ctx_.host.setBusyPointer(true);
    if (ctx_.port.isOpen()) ctx_.port.close();
    // A request kept from the port just closed went with it; one the search meets is its own.
    ctx_.state.link.copyRequestKept = false;
    PortSearchResult result;
    std::string notes;
    std::string unsupported;  // the first instrument whose model this version does not know
    for (int p = kFirstPortNumber; p <= kLastPortNumber; ++p) {
        if (!line.openForSearch(p)) continue;
        const PortAnswer answer = askPort(p);
        ctx_.port.close();
        copyRequestMet_ = std::exchange(ctx_.state.link.copyRequestKept, false) || copyRequestMet_;
        if (!answer.note.empty()) notes += "\n" + answer.note;
        if (answer.unsupported && unsupported.empty())
            unsupported = "An instrument on port " + std::to_string(p) +
                          " that this version does not support: " + answer.modelName;
        if (!answer.known) continue;
        FixedText<10> name;
        name.assignBytes(answer.modelName);
        ctx_.host.setBusyPointer(false);
        result.found = true;
        result.portNumber = p;
        result.baudRate = 19200;
        result.modelName = name.trimmed();
        ctx_.host.showMessage("Unit " + name.str() + "\r\n\r\nconnected to port: " + str(p),
                              "Autosearch", MessageIcon::None);
        return result;
    }
    ctx_.host.setBusyPointer(false);
    if (!unsupported.empty()) {
        ctx_.host.showMessage(unsupported, "Autosearch", MessageIcon::None);
        return result;
    }
    ctx_.host.showMessage(std::string(kUnitNotFoundText) +
                              "\nNo instrument answered \"id?\" with a model this version "
                              "knows on ports " +
                              std::to_string(kFirstPortNumber) + " to " +
                              std::to_string(kLastPortNumber) + " at 19200 baud." + notes,
                          "Autosearch", MessageIcon::None);
    return result;
}

void PortSearch::setupOpened()
{
    copyRequestMet_ = false;
    if (ctx_.port.isOpen() && ctx_.state.link.remoteHeld == 1) {
        frame_.releaseRemote();
        ctx_.state.link.remoteHeld = 0;
    }
}

void PortSearch::setupAccepted(int portNumber, long baudRate, Identification& identification)
{
    ctx_.host.setBusyPointer(true);
    if (baudRate > 0) ctx_.state.link.baudRate = static_cast<std::int32_t>(baudRate);
    if (portNumber > 0) ctx_.state.link.comPort = static_cast<std::int16_t>(portNumber);
    if (frame_.line().openComPort()) {
        identification.connectInstrument();
        // The copy key pressed during the search: the page is printed now that the port is open
        // again and the window has closed.
        if (ctx_.port.isOpen() && copyRequestMet_) ctx_.state.link.copyRequestKept = true;
    } else {
        // The identification would only find the port closed: clear the hold without a
        // second message.
        ctx_.state.link.autoUpdate = 0;
        ctx_.state.link.remoteHeld = 0;
        ctx_.host.setRemoteBox(false);
        ctx_.host.setAutoBox(false);
    }
    copyRequestMet_ = false;
    ctx_.host.setBusyPointer(false);
}

}  // namespace ql
