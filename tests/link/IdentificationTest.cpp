// Identification, the model table, the port search and the copy request.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimLink.h"
#include "TempModelTable.h"
#include "link/PortMap.h"

using namespace ql;
using ql::testing::SimLink;
using ql::testing::TableRow;
using ql::testing::TempModelTable;
using scopesim::Fault;

namespace {

// A message's first line: the fixed text; what follows says why.
std::string firstLine(const std::string& text)
{
    // When the text holds no newline, find returns npos and substr(0, npos) yields the whole text,
    // so a one-line message comes back unchanged.
    return text.substr(0, text.find('\n'));
}

}  // namespace

TEST(IdentityReplies, ModelNameAndFirmwareFollowTheTextRules)
{
    // The expectations below fit one reading: the name starts at the first capital T, is at most
    // eight characters long, stops at the first byte that is not plain text, and loses its
    // trailing blanks. For example, "T X1    yz" gives the eight characters "T X1    ", which trim
    // to "T X1".
    EXPECT_EQ(modelNameFromReply("ID:KORVA TX226-2  S/N:0471100\r\n"), "TX226-2");
    EXPECT_EQ(modelNameFromReply("xx T X1    yz"), "T X1");
    EXPECT_EQ(modelNameFromReply("abcTC308YZQ"), "TC308YZQ");
    EXPECT_FALSE(modelNameFromReply("no model initial here at all"));
    EXPECT_EQ(modelNameFromReply("ID: TA1\r\n"), "TA1");
    EXPECT_EQ(modelNameFromReply("T\b)\x14(27k"), "T");  // cut at the first byte not plain text
    // The explicit length of 24 keeps the three embedded NULs and the bytes after them. The const
    // char* constructor would stop at the first \0, and the reply would end right after "TC308".
    EXPECT_EQ(modelNameFromReply(std::string("\xFFID:KORVA TC308\0\0\0 S/N:\t", 24)), "TC308");

    // The firmware text is always 20 characters wide. Here it is the first 18 characters from
    // "VERS" ("VERS:FC2.10 HW:1.3") plus two blanks. The version is the number after "FC", so
    // "2.10" gives 2.1.
    const auto full = firmwareFromReply("VERS:FC2.10 HW:1.3 BOOT:1.0\r\n");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->text, "VERS:FC2.10 HW:1.3  ");  // 18 characters and two blanks
    EXPECT_FLOAT_EQ(full->version, 2.1f);
    // Here the text is the 10 characters from the "V", then 5 blanks, then 5 fixed characters,
    // which again makes 20. The version still comes from after "FC", so 1.1 and not 1.16.
    const auto shortPart = firmwareFromReply("xxxxxxxxxxV1.16FC1.1");
    ASSERT_TRUE(shortPart);
    EXPECT_EQ(shortPart->text, "V1.16FC1.1     QL240");  // 10 + 5 blanks + 5 of the version
    EXPECT_FLOAT_EQ(shortPart->version, 1.1f);
    // Without an "FC", the version is read from characters 2 to 5 after the "V" ("2.00").
    const auto noFc = firmwareFromReply("V2.00 something long");
    ASSERT_TRUE(noFc);
    EXPECT_FLOAT_EQ(noFc->version, 2.0f);  // characters 2 to 5
    EXPECT_FALSE(firmwareFromReply("no vee here at all, none"));
    // "9E99" parses as an exponent far outside float range, so the whole reply is rejected rather
    // than yielding an infinite or clamped version.
    EXPECT_FALSE(firmwareFromReply("VERS:FC9E99 HW:1.3 BOOT:1.0"));  // beyond single precision
}

TEST(Identification, ConnectsAndSetsIdentityCaptionAndCapabilities)
{
    // Only the name is judged: filled with NUL or 0xFF, a TAB or a byte above 127 in the serial
    // number, stray bytes ahead of the reply. The connect and Autosearch find the instrument.
    const struct {
        char fill;
        const char* serial;
        const char* fault;
    } identities[] = {{'\0', "0471100", ""},
                      {'\xFF', "0471100", ""},
                      {' ', "04\t1100", ""},
                      {' ', "04\xE9N110", ""},
                      {' ', "0471100", "junk-before:5@id?"}};
    // Each row changes one detail of the identity reply: the fill after the name, the serial
    // number bytes, or junk before the reply. The name and the connect result must not change.
    for (const auto& id : identities) {
        scopesim::SimulatorConfig config = SimLink::model("TC308", "2.10");
        config.nameFill = id.fill;
        config.serialNumber = id.serial;
        SimLink t(config);
        // The same link is tried twice, first with connectInstrument and then with autoSearchPort.
        // Any fault is injected again before each attempt, so both paths see it.
        for (int search = 0; search < 2; ++search) {
            if (*id.fault) t.sim.injectFault(*Fault::parse(id.fault));
            EXPECT_TRUE(search ? t.link->portSearch().autoSearchPort().found
                               : t.link->connectInstrument())
                << id.serial << id.fault;
        }
        // The caption is identical for every row, so neither the fill bytes nor the serial number
        // ever reach it.
        EXPECT_EQ(t.host.caption, "TC308        VERS:FC2.10 HW:1.3     QL240E - V3.02");
        // The message shows the stored name padded with blanks to ten characters ("TC308" plus
        // five blanks). The port is numbered from 1.
        EXPECT_EQ(t.host.messages.back().text, "Unit TC308     \r\n\r\nconnected to port:  1");
    }
    SimLink t(SimLink::model("TC308", "2.10"));
    ASSERT_TRUE(t.link->connectInstrument());
    // The wire order of a connect is a single blank first, then "id?", then "vers?". No further
    // command is sent on success.
    EXPECT_EQ(t.commands(), (std::vector<std::string>{" ", "id?", "vers?"}));
    EXPECT_EQ(t.state.identity.modelName.str(), "TC308     ");
    EXPECT_FLOAT_EQ(t.state.identity.firmwareVersion, 2.1f);
    // After a successful connect the instrument is held in remote, and the host's remote indicator
    // is on.
    EXPECT_EQ(t.state.link.remoteHeld, 1);
    EXPECT_TRUE(t.host.remoteBox);
    EXPECT_EQ(t.host.caption, "TC308        VERS:FC2.10 HW:1.3     QL240E - V3.02");
    // For TC308 the capability flags come from its model table row: three are set and
    // unitDigimodea is not.
    EXPECT_TRUE(t.state.caps.unitMeasa);
    EXPECT_TRUE(t.state.caps.unitDdf2);
    EXPECT_TRUE(t.state.caps.unitDigimodec2);
    EXPECT_FALSE(t.state.caps.unitDigimodea);
    EXPECT_EQ(t.state.helpFile, "/help/DW3306_D.html");
    EXPECT_EQ(t.messageCount(), 0);
}

TEST(Identification, TriggerStatusCharactersFromFirmwareAbove116)
{
    SimLink old(SimLink::model("TX220", "1.16"));
    ASSERT_TRUE(old.link->connectInstrument());
    EXPECT_EQ(old.state.trigStatus.trigStatusDone, 0);
    EXPECT_EQ(old.state.trigStatus.trigStatusArmed, 2);
    SimLink newer(SimLink::model("TX220", "1.17"));
    ASSERT_TRUE(newer.link->connectInstrument());
    EXPECT_EQ(newer.state.trigStatus.trigStatusDone, '0');
    EXPECT_EQ(newer.state.trigStatus.trigStatusArmed, '2');
}

TEST(Identification, NoInstrumentCostsTwoWaitsAndOneMessage)
{
    // Nothing on the port, or another device that keeps sending one letter or random bytes
    // (a "T" among them): never longer than the silent line, never the model connected before.
    for (const int rate : {2400, 19200, 115200}) {
        // silentMs is set by the first babble value, "", which comes first in the list. The later
        // babble values of the same rate are then measured against it.
        std::int64_t silentMs = 0;
        for (const std::string babble : {"", "x", "random"}) {
            SCOPED_TRACE(babble + " " + std::to_string(rate));
            scopesim::SimulatorConfig config;
            config.baudRate = rate;
            config.babble = babble;
            SimLink t(config);
            // Only the quiet case adds a silent device itself. In the babble cases the configured
            // simulator provides the noise on /dev/ttyS0.
            if (babble.empty()) t.port.addDevice("/dev/ttyS0", scopesim::DeviceKind::Silent);
            // A stale model name is planted so that the final check shows a failed connect never
            // overwrites it.
            t.state.identity.modelName.assign("TC308");
            const auto start = t.clock.monotonicMs();
            EXPECT_FALSE(t.link->connectInstrument());
            const auto waited = t.clock.monotonicMs() - start;
            if (babble.empty()) silentMs = waited;
            // The silent case must take over 16 s, which covers both reply waits. A babbling
            // device may not stretch this by more than a second.
            EXPECT_GT(silentMs, 16000);
            EXPECT_LT(waited, babble.empty() ? 16500 : silentMs + 1000);
            ASSERT_EQ(t.messageCount(), 1);
            EXPECT_EQ(firstLine(t.host.messages[0].text), "Unit not found");
            // Only a device that keeps sending bytes adds the "Bytes keep coming" line that names
            // port 1 and its device.
            EXPECT_EQ(t.host.messages[0].text.find("Bytes keep coming on port 1 (/dev/ttyS0)") !=
                          std::string::npos,
                      !babble.empty());
            EXPECT_EQ(t.host.messages[0].title, "Serial - Error");
            EXPECT_EQ(t.host.caption, "");  // nothing after the failing step runs
            EXPECT_EQ(t.state.link.remoteHeld, 0);
            EXPECT_EQ(t.state.identity.modelName.trimmed(), "TC308");
        }
    }
}

TEST(Identification, EveryFailedReplySaysWhichReplyFailedAndOnWhichPort)
{
    const struct {
        const char* fault;
        const char* cause;  // what the second line says went wrong
    } cases[] = {
        {"silence@id?", "No reply to \"id?\""},
        {"delay:9000@id?", "No reply to \"id?\""},
        {"stop:10@id?", "too short"},
        {"garbage:40@id?", "names no model"},
        {"silence@vers?", "No reply to \"vers?\""},
        {"stop:15@vers?", "too short"},
        {"garbage:30@vers?", "no firmware version"},
        {"vanish:5@id?", "is no longer there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        SimLink t;
        t.sim.injectFault(*Fault::parse(c.fault));
        EXPECT_FALSE(t.link->connectInstrument());
        ASSERT_EQ(t.messageCount(), 1);
        const std::string& text = t.host.messages[0].text;
        EXPECT_EQ(firstLine(text), "Unit not found");
        // The cause is everything after the first newline. Both the failing reply's cause and the
        // device name of port 1 must appear there.
        const std::string cause = text.substr(text.find('\n') + 1);
        EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
        EXPECT_NE(cause.find(*portDevice(1)), std::string::npos) << cause;
        EXPECT_EQ(t.state.link.remoteHeld, 0);
    }
}

TEST(Identification, AnUnknownModelIsReleasedAndKeepsTheFlags)
{
    // The table lists only TC999, so the simulated TC308 identifies correctly but is not a
    // supported model.
    TempModelTable table({TableRow{"TC999"}});
    SimLink t(SimLink::model("TC308"), table.path());
    t.state.caps.unitPk = true;  // from an earlier identification
    EXPECT_FALSE(t.link->connectInstrument());
    // "rm0" is sent after "vers?", so an unsupported instrument is released from remote rather
    // than left held.
    EXPECT_EQ(t.commands(), (std::vector<std::string>{" ", "id?", "vers?", "rm0"}));
    ASSERT_EQ(t.messageCount(), 1);
    EXPECT_EQ(t.host.messages[0].text, "Your Scope is not supported by this Softwareversion");
    EXPECT_EQ(t.host.messages[0].title, "Connect");
    // Capability flags from an earlier identification are not cleared when the model is rejected.
    EXPECT_TRUE(t.state.caps.unitPk);
    EXPECT_EQ(t.state.link.remoteHeld, 0);
    EXPECT_FALSE(t.host.remoteBox);
    // The caption is written before the table lookup, so a rejection leaves it in place.
    EXPECT_NE(t.host.caption, "");  // the caption was already set
}

TEST(Identification, AnUnreadableModelTableReleasesTheInstrument)
{
    // A table path that cannot be opened is handled like a failed identification. The instrument
    // is still released, and the message names the path.
    SimLink t(SimLink::model("TC308"), "/nonexistent/scopes.db");
    EXPECT_FALSE(t.link->connectInstrument());
    EXPECT_EQ(t.commands().back(), "rm0");
    EXPECT_FALSE(t.sim.instrument().remote());
    ASSERT_EQ(t.messageCount(), 1);
    EXPECT_EQ(firstLine(t.host.messages[0].text), "Unit not found");
    EXPECT_NE(t.host.messages[0].text.find("/nonexistent/scopes.db"), std::string::npos);
}

TEST(Identification, AnalogModelNarrowsTheInterfaceAndADigitalOneRestoresIt)
{
    // TA100 is an analog model. Connecting narrows both time-base ranges (A to 22, B to 16),
    // switches the screen window, disables FFT and Notes, and closes the measurement window.
    SimLink t(SimLink::model("TA100"));
    ASSERT_TRUE(t.link->connectInstrument());
    EXPECT_EQ(t.state.identity.analogModel, 1);
    EXPECT_EQ(t.state.tbRange.tbAMaxIndex, 22);
    EXPECT_EQ(t.state.tbRange.tbBMaxIndex, 16);
    EXPECT_EQ(t.host.windowStates[static_cast<int>(ToolWindow::ScreenWindow)], 1);
    EXPECT_FALSE(t.host.actionEnabled[static_cast<int>(UiAction::FftMenuItem)]);
    EXPECT_FALSE(t.host.actionEnabled[static_cast<int>(UiAction::Notes)]);
    EXPECT_EQ(t.host.countEvents("close MeasurementWindow"), 1);
    EXPECT_EQ(t.state.layout.automesVisible, 0);

    // The same run, now a digital instrument: every time-base step is back.
    SimLink digital(SimLink::model("TC308"));
    // The narrowed ranges are copied in before connecting. The widened 29 and 19 therefore prove
    // that a digital connect restores them, not just that they start out that way.
    digital.state.tbRange = t.state.tbRange;
    ASSERT_TRUE(digital.link->connectInstrument());
    EXPECT_EQ(digital.state.identity.analogModel, 0);
    EXPECT_EQ(digital.state.tbRange.tbAMaxIndex, 29);
    EXPECT_EQ(digital.state.tbRange.tbBMaxIndex, 19);
    EXPECT_TRUE(digital.host.actionEnabled[static_cast<int>(UiAction::FftMenuItem)]);
    EXPECT_TRUE(digital.host.actionChecked[static_cast<int>(UiAction::AutomeasurementMenuItem)]);
}

TEST(ModelTable, FirstRowWinsAndNamesAreLookedUpLiterally)
{
    // Two rows share the name TX1 with opposite measa flags. The lookup must return the first one.
    TableRow first{"TX1"};
    first.measa = true;
    TableRow second{"TX1"};
    second.measa = false;
    TableRow percent{"T%"};
    percent.ddf2 = true;
    TableRow quote{"T'Q"};
    TempModelTable table({first, second, percent, quote});
    const ModelTable units(table.path());

    const auto tx1 = units.lookup("TX1");
    ASSERT_TRUE(tx1.ok());
    ASSERT_TRUE(tx1.value());
    EXPECT_TRUE(tx1.value()->unitMeasa);
    EXPECT_TRUE(units.lookup("tx1").value());  // case does not matter

    // "T%" is stored as a literal name: it matches "T%" but not "TX2", so the % never acts as a
    // wildcard.
    EXPECT_FALSE(units.lookup("TX2").value());  // "T%" is a name, not a pattern
    const auto pct = units.lookup("T%");
    ASSERT_TRUE(pct.ok() && pct.value());
    EXPECT_TRUE(pct.value()->unitDdf2);
    const auto q = units.lookup("T'Q");
    ASSERT_TRUE(q.ok());
    EXPECT_TRUE(q.value());
    // A name with a quote followed by query-like text is still looked up literally, so it matches
    // no row.
    EXPECT_FALSE(units.lookup("T' OR 1=1 --").value());

    // A row with a null flag makes lookup report an error (ok() false). This is distinct from a
    // missing model, where ok() is true and value() is empty.
    TableRow broken{"TB"};
    broken.nullFlag = true;
    TempModelTable brokenTable({broken});
    EXPECT_FALSE(ModelTable(brokenTable.path()).lookup("TB").ok());
    // A table file that does not exist also reports an error, not a missing model.
    EXPECT_FALSE(ModelTable("/nonexistent.db").lookup("TX1").ok());
}

TEST(ModelTable, ShippedTableListsItsModelsWithDescriptions)
{
    const auto rows = ModelTable(ql::testing::modelTablePath()).listModels();
    ASSERT_TRUE(rows.ok());
    ASSERT_GE(rows.value().size(), 6u);
    for (const auto& r : rows.value()) {
        EXPECT_FALSE(r.memo.empty()) << r.scope;
        EXPECT_EQ(r.scope[0], 'T');
        // Every shipped name starts with T and is at most eight characters, which fits the name
        // taken from an identity reply.
        EXPECT_LE(r.scope.size(), 8u);
        // The table is opened again for each row, and each listed model must also be found by
        // lookup.
        const auto caps = ModelTable(ql::testing::modelTablePath()).lookup(r.scope);
        ASSERT_TRUE(caps.ok() && caps.value()) << r.scope;
        // Every digital model defines the trigger-mark reference voltages.
        if (!caps.value()->unitAnalog) {
            EXPECT_TRUE(caps.value()->unitXyinv || caps.value()->unitDigimodec) << r.scope;
        }
    }
}

TEST(PortSearch, FindsTheInstrumentOnPortThreeAndChangesNoStoredSetting)
{
    SimLink t;
    t.port.addDevice("/dev/ttyS0", scopesim::DeviceKind::Silent);
    t.port.addDevice("/dev/ttyS1", scopesim::DeviceKind::Busy);
    // Port numbers count from 1 in the order the devices were added, so /dev/ttyS2 is reported as
    // port 3. The earlier ports are silent or busy.
    t.port.addDevice("/dev/ttyS2", scopesim::DeviceKind::Instrument);
    t.port.addDevice("/dev/ttyS3", scopesim::DeviceKind::Silent);
    // These stored settings are set beforehand to show that a search changes none of them.
    t.state.link.comPort = 2;
    t.state.link.baudRate = 9600;
    t.state.identity.modelName.assign("OLD");
    const PortSearchResult r = t.link->portSearch().autoSearchPort();
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.portNumber, 3);
    EXPECT_EQ(r.baudRate, 19200);
    EXPECT_EQ(r.modelName, "TX226-2");
    ASSERT_EQ(t.messageCount(), 1);
    EXPECT_EQ(t.host.messages[0].text, "Unit TX226-2   \r\n\r\nconnected to port:  3");
    EXPECT_EQ(t.host.messages[0].title, "Autosearch");
    // The search leaves one stop bit on the line and the port closed. Only setupAccepted switches
    // to two stop bits.
    EXPECT_EQ(t.port.lineSettings().stopBits, 1);
    EXPECT_FALSE(t.port.isOpen());
    EXPECT_FALSE(t.sim.instrument().remote());  // released
    EXPECT_EQ(t.state.link.comPort, 2);
    EXPECT_EQ(t.state.link.baudRate, 9600);
    EXPECT_EQ(t.state.identity.modelName.trimmed(), "OLD");
}

TEST(PortSearch, NothingAnswersAndOkStoresTheChoice)
{
    // Nothing on any port; another device on port 1 that keeps sending "x" or random bytes
    // (at the search's rate or at 2400 Bd); on port 1 an instrument whose model the table lacks,
    // or one beside a table that cannot be read (the box says so, not "does not support").
    const struct {
        std::string babble;
        // These defaults apply to every row that leaves them out: 19200 Bd, "Unit not found", the
        // shipped table, and a blank fill.
        int rate = 19200;
        const char* text = "Unit not found";  // the box's first line
        std::string table = "";               // "other", a path; empty: the shipped table
        char fill = ' ';                      // after the instrument's name
    } rows[] = {
        {""},
        {"x"},
        {"random"},
        {"random", 2400},
        {"", 19200, "An instrument on port 1 that this version does not support: TX226-2", "other"},
        {"", 19200, "An instrument on port 1 that this version does not support: TX226-2", "other",
         '\0'},
        {"", 19200, "Unit not found", "/nonexistent/scopes.db"}};
    TempModelTable otherModels({TableRow{"TC999"}});
    std::int64_t silentMs = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.babble + " " + r.text);
        scopesim::SimulatorConfig config;
        config.baudRate = r.rate;
        config.babble = r.babble;
        config.nameFill = r.fill;
        SimLink t(config, r.table.empty()      ? ql::testing::modelTablePath()
                          : r.table == "other" ? otherModels.path()
                                               : r.table);
        // /dev/ttyS0 (port 1) carries the simulated device in every row except the first, which
        // has no babble and the shipped table. In that row all four ports are silent.
        for (int n = 0; n < 4; ++n)
            t.port.addDevice("/dev/ttyS" + std::to_string(n),
                             n > 0 || (r.babble.empty() && r.table.empty())
                                 ? scopesim::DeviceKind::Silent
                                 : scopesim::DeviceKind::Instrument);
        t.state.identity.modelName.assign("TC308");
        const auto start = t.clock.monotonicMs();
        const PortSearchResult found = t.link->portSearch().autoSearchPort();
        // The first row sets silentMs, and every row must finish within a second of it.
        if (silentMs == 0) silentMs = t.clock.monotonicMs() - start;
        EXPECT_LT(t.clock.monotonicMs() - start, silentMs + 1000);
        // A failed search still reports port 1 at 2400 Bd.
        EXPECT_TRUE(!found.found && found.portNumber == 1 && found.baudRate == 2400);
        ASSERT_EQ(t.messageCount(), 1);
        const std::string& text = t.host.messages[0].text;
        EXPECT_EQ(firstLine(text), r.text);
        // The "cannot be read" wording appears only in the row whose table is a path starting with
        // "/".
        EXPECT_EQ(text.find("cannot be read") != std::string::npos, r.table.starts_with("/"));
        EXPECT_EQ(t.host.messages[0].title, "Autosearch");
        // The stale model name planted at the start never appears in the box.
        EXPECT_EQ(text.find("TC308"), std::string::npos);
        // Every character is printable or a newline, so NUL fill bytes and carriage returns from
        // the reply never reach the text.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](unsigned char c) { return c >= 0x20 || c == '\n'; }));
        EXPECT_EQ(t.sim.instrument().remote(), false);
    }

    SimLink ok;
    ok.state.link.comPort = 4;
    // setupAccepted is called with port 1 and rate 0. The port is taken, the baud rate stays
    // 19200, the instrument is held in remote, and the line gets two stop bits.
    ok.link->portSearch().setupAccepted(1, 0, ok.link->identification());
    EXPECT_EQ(ok.state.link.comPort, 1);
    EXPECT_EQ(ok.state.link.baudRate, 19200);  // no baud rate chosen: kept
    EXPECT_EQ(ok.state.link.remoteHeld, 1);
    EXPECT_EQ(ok.port.lineSettings().stopBits, 2);
}

TEST(CopyRequest, IsARunOfMoreThanSixBytesWithTheRequestAmongTheFirst80)
{
    SimLink t;
    ASSERT_TRUE(t.link->line().openComPort());
    // Six bytes are not enough: a request needs a run of more than six. The bytes stay unread in
    // the input (inputCount 6).
    t.sim.sendUnsolicited("COP:\r\n");
    t.clock.advance(20);
    EXPECT_FALSE(t.link->checkCopyRequest());
    EXPECT_EQ(t.port.inputCount(), 6);

    // One more byte makes seven. The request is now recognised and the whole input is drained.
    t.sim.sendUnsolicited("X");
    t.clock.advance(20);
    EXPECT_TRUE(t.link->checkCopyRequest());
    EXPECT_EQ(t.port.inputCount(), 0);

    // A long run whose "COP:" lies beyond the first 80 bytes is missed and discarded.
    t.sim.sendUnsolicited(std::string(89, '.') + "COP:HC\r\n");
    // The clock advances so that the simulated bytes have arrived before the check runs.
    t.clock.advance(100);
    EXPECT_FALSE(t.link->checkCopyRequest());
    EXPECT_EQ(t.port.inputCount(), 0);
    // Serving the request is the caller's: the link itself sent nothing.
    EXPECT_TRUE(t.commands().empty());
}

TEST(CopyRequest, AVanishedPortEndsTheHoldWithOneMessage)
{
    SimLink t;
    ASSERT_TRUE(t.connect());
    t.state.link.autoUpdate = 1;
    t.host.autoBox = true;
    // The port vanishes while the connection is held with auto-update on. One check must close the
    // port, clear remoteHeld and autoUpdate, and switch both host boxes off.
    t.port.vanish();
    t.link->checkCopyRequest();
    EXPECT_FALSE(t.port.isOpen());
    EXPECT_EQ(t.state.link.remoteHeld, 0);
    EXPECT_EQ(t.state.link.autoUpdate, 0);
    EXPECT_FALSE(t.host.remoteBox);
    EXPECT_FALSE(t.host.autoBox);
    ASSERT_EQ(t.messageCount(), 1);
    EXPECT_EQ(t.host.messages[0].text.substr(0, 18), "Transmission Error");

    // The next operation connects afresh once the adapter is back.
    t.port.reconnect();
    t.host.clear();
    EXPECT_TRUE(t.link->connectInstrument());
    EXPECT_EQ(t.messageCount(), 0);
}

TEST(Identification, APortWhoseOtherEndHasGoneIsNamedAndOpenedAfreshByTheNextRead)
{
    // Gone while idle: the next connect names the device instead of a bare "Unit not found".
    SimLink t;
    // The port is opened first, then vanishes while idle, so the next connect meets an open handle
    // whose device has gone.
    ASSERT_TRUE(t.link->line().openComPort());
    t.port.vanish();
    EXPECT_FALSE(t.link->connectInstrument());
    ASSERT_EQ(t.messageCount(), 1);
    const std::string gone = "The port /dev/ttyS0 is no longer there";
    // The first 15 characters are the fixed first line plus its newline. The device name follows
    // on a later line.
    EXPECT_EQ(t.host.messages[0].text.substr(0, 15), "Unit not found\n");
    EXPECT_NE(t.host.messages[0].text.find(gone), std::string::npos);
    // The gone port is closed, and after reconnect the next connect opens it afresh without a
    // message.
    EXPECT_FALSE(t.port.isOpen());
    t.port.reconnect();
    t.host.clear();
    EXPECT_TRUE(t.link->connectInstrument());
    EXPECT_EQ(t.messageCount(), 0);

    // Gone in the middle of an answer: the transmission error names it the same way.
    t.sim.injectFault(*Fault::parse("vanish:9@ddf?"));
    EXPECT_FALSE(t.link->settings().queryDdf());
    ASSERT_EQ(t.messageCount(), 1);
    EXPECT_EQ(t.host.messages[0].text.substr(0, 19), "Transmission Error\n");
    EXPECT_NE(t.host.messages[0].text.find(gone), std::string::npos);

    // A model table that cannot be read on a working port names the table, not the port.
    SimLink unknown(SimLink::model("TC308"), "/no/such/table.db");
    EXPECT_FALSE(unknown.link->connectInstrument());
    ASSERT_EQ(unknown.messageCount(), 1);
    EXPECT_EQ(unknown.host.messages[0].text.find(gone), std::string::npos);
}
