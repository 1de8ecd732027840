// A remote READ beside the instrument's copy key: the request wherever the key puts it (on the
// line before the read, during the connect, ahead of an answer, inside a record once or again
// and again), and sample codes that only look like one. The read takes exactly what the
// instrument serves, fails nothing it need not, and the request prints one page.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ReadChecks.h"
#include "app/PortSetupModel.h"
#include "link/CopyRequest.h"

using namespace ql;
using namespace ql::testing;
using scopesim::Fault;

TEST(CopyRequestRead, BytesThatLookLikeACopyRequestFailNoCommandAndPrintNothing)
{
    // On the line before a read, its first flush landing after `from` to `to` ms of them (a
    // byte takes 1.15 ms at 9600 Bd): stray starts, whole or split by the flush, and requests
    // back to back with the flush at every byte of the second (one printout). In the answers:
    // the request's text is four ordinary sample codes (2.4 divisions below the centre line),
    // at a record's start, in its middle, twice, as a whole request line, or its first
    // characters last, and the same in a settings block (the trigger words). Each answer that
    // holds them costs at most one quiet time of the line to see that nothing follows, and one
    // that holds a whole line (ending in CR LF or CR) the pause an instrument may make after its
    // request too; the A-and-B view reads the references twice.
    const std::vector<std::uint8_t> text = {'C', 'O', 'P', ':'};
    const std::vector<std::uint8_t> line = {'C', 'O', 'P', ':',  'P', 'R',
                                            'I', 'N', 'T', '\r', '\n'};
    const std::vector<std::uint8_t> crLine(line.begin(), line.end() - 1);
    const std::string burst = "COP:HC\r\nCOP:PRINT\r\n";
    using Words = std::array<std::int16_t, 4>;
    const Words words = {600, -600, 20, 0};
    const struct {
        std::string sent;
        int from, to, printouts;
        std::vector<scopesim::PlantedCodes> codes = {};
        Words triggerWords = {600, -600, 20, 0};
        int answers = 0;  // that hold the text
        bool wholeLine = false;
    } rows[] = {
        {"C", 50, 50, 0},
        {"xxCO", 50, 50, 0},
        {"COP", 0, 4, 0},
        {"xCO", 2, 4, 0},
        {burst, 8, 23, 1},
        {burst + burst + burst, 0, 56, 1},
        {"", 0, 0, 0, {{1, 0, text}}, words, 1},
        {"", 0, 0, 0, {{1, 1000, text}}, words, 1},
        {"", 0, 0, 0, {{2, 100, text}, {2, 1500, text}}, words, 1},
        {"", 0, 0, 0, {{3, 500, line}}, words, 2, true},
        {"", 0, 0, 0, {{1, 1500, crLine}}, words, 1, true},
        {"", 0, 0, 0, {{1, 2046, {'C'}}}, words, 1},
        {"", 0, 0, 0, {{1, 2036, line}}, words, 0, true},  // data that ends in a request line
        {"", 0, 0, 0, {{4, 2037, crLine}}, words, 0, true},
        {"", 0, 0, 0, {{2, 2045, {'C', 'O'}}}, words, 1},
        {"", 0, 0, 0, {{4, 2044, {'C', 'O', 'P'}}}, words, 2},
        {"", 0, 0, 0, {}, {0x4F43, 0x3A50, 20, 0}, 1},
        {"", 0, 0, 0, {}, {600, -600, 20, 0x4300}, 1},
        {"", 0, 0, 0, {}, {600, -600, 0x4300, 0x504F}, 1},
    };
    // CH I a slow sine beyond the screen's height: its record holds every code.
    const auto instrumentAt9600 = [] {
        scopesim::SimulatorConfig config = instrument();
        config.baudRate = 9600;
        config.inputs[0] = scopesim::Signal::sine(100.0, 3.0);
        return config;
    };
    const auto readMs = [](OperationsRig& t, const std::string& sent, int flushAfterMs) {
        useTimebaseBView(t.sim);
        EXPECT_TRUE(t.connect());
        if (!sent.empty()) t.sim.sendUnsolicited(sent);
        t.clock.advance(flushAfterMs);
        const std::int64_t start = t.clock.monotonicMs();
        EXPECT_EQ(remoteRead(t), "ready");
        return t.clock.monotonicMs() - start;
    };
    OperationsRig plain(instrumentAt9600());
    const std::int64_t plainMs = readMs(plain, "", 0);
    const Waveform& ch1 = plain.state.waves.waveCh1;
    EXPECT_EQ(std::set<int>(ch1.begin() + 1, ch1.begin() + 2048).size(), 256u);
    // One wait for the line's quiet, as the fake clock counts it (a step past the quiet time).
    const std::int64_t quietWaitMs = plain.link->line().quietMs() + 2;
    const std::int64_t pauseWaitMs = kCopyRequestPauseMs + 2;
    for (std::size_t i = 0; i < std::size(rows); ++i)
        for (int ms = rows[i].from; ms <= rows[i].to;
             ms += rows[i].to - rows[i].from > 20 ? 5 : 1) {
            const auto& r = rows[i];
            const std::string where =
                "row " + std::to_string(i) + ", " + std::to_string(ms) + " ms";
            scopesim::SimulatorConfig config = instrumentAt9600();
            config.plantedCodes = r.codes;
            config.triggerValues = r.triggerWords;
            OperationsRig t(config);
            const std::int64_t took = readMs(t, r.sent, ms);
            const std::int64_t waitMs = quietWaitMs + (r.wholeLine ? pauseWaitMs : 0);
            EXPECT_TRUE(r.answers == 0 || took <= plainMs + waitMs * r.answers)
                << where << ", " << took;
            EXPECT_EQ(t.messageCount(), 0) << where;
            EXPECT_TRUE(readIsWhole(t)) << where;
            for (int tick = 0; tick < 2; ++tick) {
                t.clock.advance(1000);
                t.ops.timerTick();
            }
            EXPECT_EQ(t.printer.documentsDone(), r.printouts) << where;
            EXPECT_EQ(t.messageCount(), 0) << where;
        }

    // A noisy trace around code 70 holds the four codes now and then: each read takes a new
    // acquisition, held on the instrument so that it can be compared.
    scopesim::SimulatorConfig config = instrument();
    config.baudRate = 115200;
    config.noiseCodes = 12;
    config.inputs = {scopesim::Signal::dc(-1.14), scopesim::Signal::dc(-1.14)};
    OperationsRig t(config);
    useTimebaseBView(t.sim);
    ASSERT_TRUE(t.connect());
    int spelling = 0;
    for (int read = 0; read < 300; ++read) {
        t.sim.instrument().setHoldWaveform(false);
        t.sim.instrument().setHoldWaveform(true);
        ASSERT_EQ(remoteRead(t), "ready") << read;
        EXPECT_TRUE(readIsWhole(t)) << read;
        for (const Waveform* w : {&t.state.waves.waveCh1, &t.state.waves.waveCh2})
            spelling += std::search(w->begin(), w->end(), text.begin(), text.end()) != w->end();
    }
    EXPECT_GE(spelling, 3);
    EXPECT_EQ(t.messageCount(), 0);
    EXPECT_FALSE(t.state.link.copyRequestKept);
    t.clock.advance(1000);
    t.ops.timerTick();
    EXPECT_EQ(t.printer.documentsDone(), 0);
}

TEST(CopyRequestRead, TheCopyKeyAtAnyMomentOfAReadFailsNoCommandShiftsNoDataAndPrintsOnce)
{
    // A remote READ that connects first (wake-up, "id?", "vers?"), with the copy key pressed before
    // it, as the identity or firmware answers, ahead of a settings block, in the release's
    // acknowledgement or between an acknowledgement's CR and LF, or in CH I's record: once, twice
    // or more (each press landing in the answer asked again). The request may end in CR alone
    // ("cr"), the instrument pause before the answer's rest ("late": 50 ms, "late150": 150 ms), the
    // line run at 2400 Bd, where a record takes 9.4 s, or 115200 Bd. The read is whole, the
    // identity the instrument's own, a moved record asked once more for each press, and the next
    // tick prints one page. Moved at every ask, the read fails once, after 20 s. Two presses ending
    // answers one after the other each cost one ask. A request ending a record or a block, its rest
    // 600 ms late (longer than an instrument may pause), is data until that rest breaks the next
    // command (also after the last record, no hold; also with the key pressed again as that command
    // goes out): the read starts again, for 20 s; as it does for bytes ahead of a later echo no
    // more than a request inside an answer pushed out, while more, or any without such a request
    // (one ahead of an answer pushed none out), fail it. A request that only follows a record
    // holding the request's start or a whole line of its text leaves the record as it came; that
    // line with other bytes after it has the record asked again (once more at most) and prints
    // nothing. A record ending in a line as long as the request, or holding seven such lines ahead
    // of the press, is asked again when the press comes inside it. CH I holds every code under
    // noise, held by the user so that the read can be compared.
    const std::vector<std::uint8_t> start = {'C', 'O', 'P'};
    const std::vector<std::uint8_t> line = {'C', 'O', 'P', ':',  'P', 'R',
                                            'I', 'N', 'T', '\r', '\n'};
    const std::vector<std::uint8_t> simLine = {'C', 'O', 'P', ':', 'H', 'C', '\r', '\n'};
    std::vector<scopesim::PlantedCodes> sevenLines;
    for (int k = 0; k < 7; ++k) sevenLines.push_back({1, 100 * k, line});
    const std::string inside = "copy-inside:1000@rdwfm1:";
    const std::size_t record = answerLength("rdwfm1:");
    const std::string endingIt = "copy-inside:" + std::to_string(record - 8) + "@rdwfm1:";
    const std::string endingItCr = "copy-inside:" + std::to_string(record - 7) + "@rdwfm1:";
    const std::string after = "copy-inside:" + std::to_string(record) + "@rdwfm1:";
    const std::string stray = "junk-after:5@rdwfm1:";
    const std::string firstRef = "delay:1@rdref2:";  // the press lands in the second
    const std::string acrossEnd = "copy-inside:" + std::to_string(record - 4) + "@rdwfm1:";
    const std::string lastRef = "copy-inside:" + std::to_string(record - 8) + "@rdref2:";
    const std::string endingBlock = "copy-inside:13@ddf1?", inBlock = "copy-inside:10@ddf1?";
    const std::string six = "copy-inside:10@roddf?", lastByte = "copy-inside:15@roddf?";
    const std::string inSecond = "copy-inside:1000@rdwfm2:";
    const std::string junk8 = "junk-before:8@trgval?", junk9 = "junk-before:9@trgval?";
    const std::string aheadBlock = "copy-inside:0@ddf?";
    const struct {
        const char* name;
        std::vector<std::string> faults;  // none: the key pressed before the read
        int recordAsks = 1;
        std::string how = "";  // "cr", "late", "late150", "2400", "fails", "error" (of the line)
        std::vector<scopesim::PlantedCodes> codes = {};
        int printouts = 1;
    } rows[] = {
        {"before the wake-up", {}},
        {"ahead of the identity", {"copy-inside:0@id?"}},
        {"inside the model name", {"copy-inside:10@id?"}},
        {"ahead of the firmware", {"copy-inside:0@vers?"}},
        {"inside the firmware version", {"copy-inside:7@vers?"}},
        {"ahead of a settings block", {aheadBlock}, 1, "cr"},
        {"inside the release's acknowledgement", {"copy-inside:1@rm0"}},
        {"between an acknowledgement's CR and LF", {"copy-inside:2@hldwfm="}, 1, "cr"},
        {"inside a record", {inside}, 2},
        {"inside a record twice", {inside, inside}, 3},
        {"inside a record three times", {inside, inside, inside}, 4},
        {"inside a record five times", {inside, inside, inside, inside, inside}, 6, "115200"},
        {"inside a record eight times", std::vector<std::string>(8, inside), 9, "115200"},
        {"inside a record three times", {inside, inside, inside}, 4, "2400"},
        {"inside a record at every ask", {inside + "*"}, 18, "fails"},
        {"inside a record, CR alone", {inside}, 2, "cr"},
        {"inside a record before a sample LF", {inside}, 2, "cr", {{1, 989, {'\n'}}}},
        {"inside a record, its rest late", {inside}, 2, "late"},
        {"ending a record, its rest late", {endingIt}, 2, "late"},
        {"ending a record, its rest late", {endingItCr}, 2, "cr late"},
        {"ending a record, its rest 600 ms late", {lastRef}, 2, "late600"},
        {"ending the last record, its rest 600 ms late", {firstRef, lastRef}, 2, "late600"},
        {"ending the last record, no hold", {firstRef, lastRef}, 2, "late600 1.05"},
        {"ending a settings block, its rest 600 ms late", {"copy-inside:13@ddf1?"}, 1, "late600"},
        {"ending a block, its rest 600 ms late, and again after it",
         {"copy-inside:13@ddf1?", "copy-inside:0@roddf?"},
         1,
         "late600"},
        {"ending a record at every ask, its rest 600 ms late", {lastRef + "*"}, 4, "fails late600"},
        {"across a record's end, its rest 600 ms late", {acrossEnd}, 3, "late600"},
        {"ending a block, then 6 bytes before the next's end", {endingBlock, six}, 1, "late150"},
        {"ending a block, then on the next one's last byte", {endingBlock, lastByte}, 1, "late400"},
        {"ending a record, then inside the next", {endingIt, inSecond}, 2, "late150"},
        {"in a block, as many bytes ahead of a later echo", {inBlock, junk8}, 1, "late150"},
        {"in a block, more bytes ahead of a later echo", {inBlock, junk9}, 0, "error late150"},
        {"no request, bytes ahead of an echo", {junk8}, 0, "error", {}, 0},
        {"ahead of a block, bytes ahead of a later echo", {aheadBlock, junk8}, 0, "error"},
        {"inside a record's echo", {"copy-inside:3@rdwfm1:"}, 1, "2400"},
        {"inside a record twice", {inside, inside}, 3, "2400"},
        {"inside a record ending in a line", {inside}, 2, "", {{1, 2039, simLine}}},
        {"inside a record after seven lines", {inside}, 2, "", sevenLines},
        {"after a record ending in its start", {after}, 1, "", {{1, 2044, start}}},
        {"after a record holding its line", {after}, 1, "", {{1, 500, line}}},
        {"stray bytes after a record holding its line", {stray}, 2, "", {{1, 500, line}}, 0},
        {"stray bytes after it at every ask", {stray + "*"}, 2, "error", {{1, 500, line}}, 0},
    };
    OperationsRig reference(instrument());
    ASSERT_TRUE(reference.link->connectInstrument());
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.how);
        const bool lineError = r.how.find("error") != std::string::npos;
        const bool ready = !lineError && r.how.find("fails") == std::string::npos;
        scopesim::SimulatorConfig config = instrument();
        if (r.how.find("1.05") != std::string::npos) config.firmware = "1.05";  // no forced hold
        config.copyRequestEnd = r.how.find("cr") == 0 ? "\r" : "\r\n";
        const std::size_t late = r.how.find("late");
        config.copyRequestPauseMs = late == std::string::npos ? 0.0
                                    : r.how.size() > late + 4 ? std::stod(r.how.substr(late + 4))
                                                              : 50.0;
        config.baudRate = r.how == "2400" || r.how == "115200" ? std::stoi(r.how) : 19200;
        config.plantedCodes = r.codes;
        config.noiseCodes = 12;
        config.inputs[0] = scopesim::Signal::sine(100.0, 3.0);
        OperationsRig t(config);
        useTimebaseBView(t.sim);
        t.sim.instrument().setHoldWaveform(true);
        t.link->line().openComPort();
        if (r.faults.empty()) t.sim.pressCopyKey();
        for (const std::string& f : r.faults) t.sim.injectFault(*Fault::parse(f));
        EXPECT_EQ(remoteRead(t), ready ? "ready" : "error");
        const Commands sent = t.commands();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "rdwfm1:"), r.recordAsks);
        EXPECT_TRUE(ready || t.state.waves.generation == 0);  // nothing taken over
        EXPECT_TRUE(config.firmware != "2.10" || t.host.caption == reference.host.caption);
        EXPECT_EQ(t.state.identity.firmwareVersion, std::stof(config.firmware));
        EXPECT_EQ(t.messageCount(), ready ? 0 : 1);
        EXPECT_TRUE(ready || t.host.messages.empty() ||
                    t.host.messages[0].text.starts_with(kTransmissionErrorText) == lineError);
        EXPECT_TRUE(!ready || readIsWhole(t));
        t.sim.clearFaults();
        for (int tick = 0; tick < 2; ++tick) {
            t.clock.advance(1000);
            t.ops.timerTick();
        }
        EXPECT_EQ(t.printer.documentsDone(), r.printouts);
        EXPECT_EQ(t.messageCount(), ready ? 0 : 1);
    }
}

TEST(CopyRequestRead, TheCopyKeyDuringAutosearchPrintsOnceAfterOksConnectAndNeverAfterExit)
{
    // The request ahead of the identity or inside the model name as the search asks port 1, or
    // right behind the acknowledgement as the search lets the instrument go: the box names the
    // instrument's own model; no page while the set-up is open, then one after Ok's connect and
    // none after Exit.
    for (const char* fault : {"copy-inside:0@id?", "copy-inside:10@id?", "copy-inside:3@rm0"}) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(fault) + (ok ? ", Ok" : ", Exit"));
            OperationsRig t;
            ASSERT_TRUE(t.connect());
            PortSetupModel setup(*t.link);
            setup.opened();
            t.sim.injectFault(*Fault::parse(fault));
            setup.autosearch();
            ASSERT_EQ(t.messageCount(), 1);
            EXPECT_EQ(t.host.messages[0].text, "Unit TX226-2   \r\n\r\nconnected to port:  1");
            t.clock.advance(1000);
            t.ops.timerTick();
            EXPECT_EQ(t.printer.documentsDone(), 0);
            ok ? (void)setup.ok() : setup.exited();
            t.clock.advance(1000);
            t.ops.timerTick();
            EXPECT_EQ(t.printer.documentsDone(), ok ? 1 : 0);
        }
    }
}

TEST(CopyRequestRead, APressOnAnyOfTheLastBytesOfAnyAnswerCostsOnePauseAndOneAsk)
{
    // The copy key's request starting on each of the last 12 bytes of every answer of a remote
    // READ (queries, records, the hold's acknowledgements) and of a Set's write-all (its fetches
    // and every acknowledgement), the instrument pausing 50, 150 or 400 ms after it before the
    // rest: each ends ready, with exactly what the instrument serves (a READ) or the blocks a
    // plain Set leaves in it, no box, one page, and within two plain runs and half a second (the
    // line at 115200 Bd).
    const auto run = [](OperationsRig& t, bool set) {
        useTimebaseBView(t.sim);
        const std::int64_t start = t.clock.monotonicMs();
        t.state.ddf.averageIndex = 3;  // what the Set changes
        if (set) t.ops.set();
        const bool ok = set ? t.messageCount() == 0 : remoteRead(t) == "ready";
        return ok ? t.clock.monotonicMs() - start : -1;
    };
    scopesim::SimulatorConfig config = instrument();
    config.baudRate = 115200;
    for (const bool set : {false, true}) {
        OperationsRig plain(config);
        const std::int64_t plainMs = run(plain, set);
        ASSERT_GT(plainMs, 0);
        // The commands of the read-all or the write-all, between the connect and the release.
        const Commands sent = plain.commands();
        const auto first = sent.begin() + static_cast<long>(kConnect.size());
        for (const std::string& command :
             std::set<std::string>(first, std::find(first, sent.end(), "rm0")))
            for (const double pauseMs : {50.0, 150.0, 400.0})
                for (std::size_t at =
                         answerLength(command) - std::min<std::size_t>(answerLength(command), 12);
                     at < answerLength(command); ++at) {
                    SCOPED_TRACE(command + " at " + std::to_string(at) + ", " +
                                 std::to_string(pauseMs));
                    config.copyRequestPauseMs = pauseMs;
                    OperationsRig t(config);
                    t.sim.injectFault(
                        *Fault::parse("copy-inside:" + std::to_string(at) + "@" + command));
                    const std::int64_t took = run(t, set);
                    EXPECT_TRUE(took >= 0 && took < 2 * plainMs + 500) << took;
                    EXPECT_TRUE(set ? t.sim.instrument().settings() ==
                                          plain.sim.instrument().settings()
                                    : readIsWhole(t));
                    t.clock.advance(1000);
                    t.ops.timerTick();
                    EXPECT_EQ(t.printer.documentsDone(), 1);
                    EXPECT_EQ(t.messageCount(), 0);
                }
    }
}
