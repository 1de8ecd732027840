// The read-all and write-all sequences: wire order by firmware and model, what a failure at
// any command leaves behind, and the control commands.
#include <gtest/gtest.h>

#include "SimLink.h"

using namespace ql;
using ql::testing::SimLink;
using scopesim::Fault;
using scopesim::MainField;
using Commands = std::vector<std::string>;

namespace {

// The documented order of a read-all, built from the model's flags and the settings the
// instrument reported.
Commands expectedReadAll(const ProgramState& s, float firmware)
{
    // Analog models never send "hldwfm?", the record queries, or record reads. Digital is taken
    // from the reported digital mode, not from the model.
    const bool analog = s.caps.unitAnalog;
    const bool digital = s.ddf.digitalMode == 1;
    // Above firmware 1.05, a digital read of a digital model sends "hldwfm=" right after the
    // settings block and again at the end. With the record read below, that makes three. At
    // exactly 1.05 only the one before the record reads is sent.
    const bool forcedHold = !analog && digital && firmware > 1.05f;
    Commands c;
    if (!analog)
        c = {"hldwfm?", "ddf?"};
    else
        c = {"ddf?"};
    if (forcedHold) c.push_back("hldwfm=");
    if (s.caps.unitMeasa) c.push_back("measddf?");
    for (const char* q : {"ddf1?", "roddf?", "trgsta?", "trgval?"}) c.push_back(q);
    if (!analog) {
        for (const char* q : {"wfmpre?", "ref1pos?", "ref2pos?", "avrnm?"}) c.push_back(q);
        if (s.caps.unitTrgypos) {
            c.push_back("trgposa?");
            c.push_back("trgposb?");
        }
    }
    if (s.caps.unitDdf2) c.push_back("ddf2?");
    // A reference record is read when that reference is on, or when its channel is on while the B
    // window is shown.
    const auto refs = [&] {
        if (s.ddf.ref1On == 1 || (s.ddf.ch1On == 1 && s.tbB.tbBWindowOn == 1))
            c.push_back("rdref1:");
        if (s.ddf.ref2On == 1 || (s.ddf.ch2On == 1 && s.tbB.tbBWindowOn == 1))
            c.push_back("rdref2:");
    };
    if (digital) {
        if (firmware >= 1.05f) c.push_back("hldwfm=");
        if (s.ddf.ch1On == 1 || s.ddf.xyMode == 1) c.push_back("rdwfm1:");
        if (s.ddf.ch2On == 1 || s.ddf.xyMode == 1) c.push_back("rdwfm2:");
        refs();
    }
    // With the B window on, a digital read calls refs a second time. For example, with ch1 on and
    // both references off, "rdref1:" appears twice.
    if (s.tbB.tbBWindowOn == 1 && !analog) refs();
    if (forcedHold) c.push_back("hldwfm=");
    return c;
}

}  // namespace

TEST(ReadAll, WireOrderForEveryModelAndFirmwareThreshold)
{
    const char* models[] = {"TX220", "TX226-2", "TC304", "TC308", "TC310X"};
    const char* firmwares[] = {"1.04", "1.05", "1.06", "1.16", "1.17", "2.00", "2.10"};
    for (const char* model : models) {
        for (const char* firmware : firmwares) {
            SimLink t(SimLink::model(model, firmware));
            ASSERT_TRUE(t.connect()) << model << " " << firmware;
            ASSERT_TRUE(t.link->sequences().readAllFromScope()) << model << " " << firmware;
            EXPECT_EQ(t.commands(), expectedReadAll(t.state, std::stof(firmware)))
                << model << " " << firmware;
            EXPECT_TRUE(t.sim.protocolNotes().empty()) << model << " " << firmware;
            EXPECT_EQ(t.messageCount(), 0);
        }
    }
}

TEST(ReadAll, TimebaseBViewReadsTheReferencesTwiceAndAnalogModeOnlyThem)
{
    // The B window view (TimebaseMode 2) is set with both references off. Any "rdref1:" therefore
    // comes from ch1 together with the B window.
    SimLink t(SimLink::model("TC308", "1.10"));
    ASSERT_TRUE(t.connect());
    auto& main = t.sim.instrument().mainBlock();
    main.set(MainField::TimebaseMode, 2);
    main.set(MainField::Ref1On, 0);
    main.set(MainField::Ref2On, 0);
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    EXPECT_EQ(t.state.tbB.tbBWindowOn, 1);
    EXPECT_EQ(t.commands(), expectedReadAll(t.state, 1.10f));
    int refReads = 0;
    for (const auto& c : t.commands()) refReads += c == "rdref1:";
    EXPECT_EQ(refReads, 2);

    t.sim.clearRecording();
    // With digital mode off, no channel record is read. The B-window pass still reads reference 1
    // once.
    main.set(MainField::DigitalMode, 0);
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    const Commands cmds = t.commands();
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "rdwfm1:"), 0);
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "rdref1:"), 1);
}

TEST(ReadAll, AnalogOnlyModelReadsSettingsOnly)
{
    SimLink t(SimLink::model("TA100"));
    ASSERT_TRUE(t.connect());
    // The instrument reports component tester 1, but the program state keeps 0 after the read.
    t.sim.instrument().mainBlock().set(MainField::ComponentTester, 1);
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    EXPECT_EQ(t.commands(), (Commands{"ddf?", "ddf1?", "roddf?", "trgsta?", "trgval?"}));
    EXPECT_EQ(t.state.ddf.componentTester, 0);
    EXPECT_EQ(t.host.countEvents("refresh CursorWindow"), 0);
    EXPECT_EQ(t.host.countEvents("refresh ChannelPanel"), 1);
}

TEST(ReadAll, FillsTheRecordsAndLeavesTheOtherElementsAlone)
{
    SimLink t(SimLink::model("TC308"));
    ASSERT_TRUE(t.connect());
    // Elements 0, 2048 and 2050 hold marker values. Only elements 1 to 2047 receive the
    // instrument's 2047 samples, and the markers must survive.
    t.state.waves.waveCh1[0] = -5;
    t.state.waves.waveCh1[2048] = 11;
    t.state.waves.waveCh1[2050] = 13;
    t.clock.setWallClock(DateTime{2026, 3, 4, 5, 6, 7});
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    const auto& ch1 = t.sim.instrument().channelRecord(1);
    for (std::size_t i = 0; i < 2047; ++i) ASSERT_EQ(t.state.waves.waveCh1[i + 1], ch1[i]) << i;
    EXPECT_EQ(t.state.waves.waveCh1[0], -5);
    EXPECT_EQ(t.state.waves.waveCh1[2048], 11);
    EXPECT_EQ(t.state.waves.waveCh1[2050], 13);
    // The waveform time comes from the wall clock as hh:mm:ss padded with blanks to ten
    // characters.
    EXPECT_EQ(t.state.stamp.waveTime.str(), "05:06:07  ");
    EXPECT_EQ(t.state.screen.noDataYet, 0);
    EXPECT_EQ(t.state.screen.scrollResyncPending, 1);
    EXPECT_EQ(t.state.preamble.wfmTrigPos, t.sim.instrument().preamble().trigPos);
    EXPECT_TRUE(t.host.actionEnabled[static_cast<int>(UiAction::Set)]);
    EXPECT_EQ(t.host.countEvents("refresh ScreenWindow"), 1);
    EXPECT_EQ(t.host.countEvents("busy: 1"), 1);
    EXPECT_FALSE(t.host.busyPointer);
}

TEST(ReadAll, AFailureAtAnyCommandSendsNothingMoreAndKeepsTheOldData)
{
    SimLink probe(SimLink::model("TC308", "2.10"));
    ASSERT_TRUE(probe.connect());
    ASSERT_TRUE(probe.link->sequences().readAllFromScope());
    const Commands full = probe.commands();
    ASSERT_GT(full.size(), 18u);
    // From its first "hldwfm=" on, the read has held the instrument's records itself.
    const auto held = std::find(full.begin(), full.end(), "hldwfm=") - full.begin();

    // Each distinct command is made to fail at its first use. A fresh link is used each time so
    // that no state carries over.
    for (std::size_t k = 0; k < full.size(); ++k) {
        // The first use of each command text is the one made to fail.
        if (std::find(full.begin(), full.begin() + static_cast<long>(k), full[k]) !=
            full.begin() + static_cast<long>(k))
            continue;
        SimLink t(SimLink::model("TC308", "2.10"));
        ASSERT_TRUE(t.connect());
        t.sim.injectFault(*Fault::parse("silence@" + full[k]));
        EXPECT_FALSE(t.link->sequences().readAllFromScope()) << full[k];
        // Everything up to and including the failing command is sent, and nothing more. From the
        // first hold onward, one extra "hldwfm=" releases the hold, so the instrument never stays
        // held.
        Commands sent(full.begin(), full.begin() + static_cast<long>(k) + 1);
        if (static_cast<long>(k) >= held) sent.push_back("hldwfm=");  // the hold given back
        EXPECT_EQ(t.commands(), sent) << full[k];
        EXPECT_FALSE(t.sim.instrument().holdWaveform()) << full[k];
        EXPECT_EQ(t.messageCount(), 1) << full[k];
        // Nothing of a failed read is taken over, not even settings that all arrived before a
        // record failed: "Set" and "Set/Read" stay as they were.
        EXPECT_EQ(t.state.screen.noDataYet, 1) << full[k];
        EXPECT_EQ(t.host.countEvents("enable Set"), 0) << full[k];
        EXPECT_EQ(t.host.countEvents("refresh"), 0) << full[k];
        EXPECT_FALSE(t.host.busyPointer);
    }
}

TEST(ReadAll, OnlyATakenOverTransferAdvancesTheWaveformGenerationOnce)
{
    SimLink t(SimLink::model("TC308", "1.10"));
    ASSERT_TRUE(t.connect());
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    // Each successful read-all that carries records advances the generation by exactly one. A
    // settings-only read or a failed record read leaves it unchanged.
    EXPECT_EQ(t.state.waves.generation, 1u);
    // The A-and-B view reads the references twice: still one new acquisition.
    t.sim.instrument().mainBlock().set(MainField::TimebaseMode, 2);
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    EXPECT_EQ(t.state.waves.generation, 2u);
    ASSERT_TRUE(t.link->sequences().readSettingsFromScope());
    EXPECT_EQ(t.state.waves.generation, 2u);
    t.sim.injectFault(*Fault::parse("silence@rdwfm2:"));
    EXPECT_FALSE(t.link->sequences().readAllFromScope());
    EXPECT_EQ(t.state.waves.generation, 2u);

    SimLink analog(SimLink::model("TA100"));
    ASSERT_TRUE(analog.connect());
    ASSERT_TRUE(analog.link->sequences().readAllFromScope());
    // An analog model transfers no records, so the generation stays 0.
    EXPECT_EQ(analog.state.waves.generation, 0u) << "no records travel";
}

TEST(WriteAll, WireOrderByModel)
{
    // The copy key's request filling the last bytes of an opaque block's answer, the instrument
    // pausing 600 ms (longer than it may) before its rest: nothing is sent from the block before
    // it is fetched again.
    // Other bytes after that rest fail the write-all: the block is not kept, the next one asks
    // for it again.
    struct Case {
        const char* model;
        int digitalMode;
        Commands expected;
        const char* fault = "";
        // When set, this fault is injected first and must make a write-all fail. The link is then
        // reconnected, and the case's expected commands come from the second write-all.
        const char* failingFirst = "";  // a fault that fails a write-all before this one
    } cases[] = {
        {"TC308",
         1,
         {"measddf?", "ddf2?", "measddf=", "ddf=", "ddf1=", "ref1pos=", "ref2pos=", "avrnm=",
          "hldwfm=", "ddf2=", "vermode="}},
        {"TC304",
         1,
         {"ddf=", "ddf1=", "ref1pos=", "ref2pos=", "avrnm=", "hldwfm=", "roddf=", "vermode="}},
        {"TC304", 0, {"ddf=", "ddf1=", "ref1pos=", "ref2pos=", "roddf=", "vermode="}},
        {"TA100", 1, {"ddf=", "ddf1=", "roddf=", "vermode="}},
        {"TC308",
         0,
         {"measddf?", "ddf2?", "measddf?", "ddf2?",
          "measddf=", "ddf=", "ddf1=", "ref1pos=", "ref2pos=", "ddf2=", "vermode="},
         "copy-inside:22@measddf?"},
        {"TC308",
         0,
         {"measddf?", "ddf2?", "trgsta?", "measddf?", "ddf2?",
          "measddf=", "ddf=", "ddf1=", "ref1pos=", "ref2pos=", "ddf2=", "vermode="},
         "copy-inside:5@ddf2?"},
        {"TC308",
         1,
         {"measddf?", "ddf2?", "measddf=", "ddf=", "ddf1=", "ref1pos=", "ref2pos=", "avrnm=",
          "hldwfm=", "ddf2=", "vermode="},
         "copy-inside:22@measddf?",
         "junk-before:2@ddf2?"},
    };
    for (const auto& c : cases) {
        scopesim::SimulatorConfig config = SimLink::model(c.model);
        // The pause of 600 ms is longer than the instrument may take before the rest of a block's
        // answer follows the copy request.
        config.copyRequestPauseMs = 600;
        SimLink t(config);
        ASSERT_TRUE(t.connect());
        if (*c.fault) t.sim.injectFault(*Fault::parse(c.fault));
        // The digital mode is forced from the case. With 0, the write skips "avrnm=" and
        // "hldwfm=". The average index is set so that "avrnm=" has a value to send when digital.
        t.state.ddf.digitalMode = static_cast<byte>(c.digitalMode);
        t.state.ddf.averageIndex = 3;
        if (*c.failingFirst) {
            t.sim.injectFault(*Fault::parse(c.failingFirst));
            EXPECT_FALSE(t.link->sequences().writeAllToScope());
            // The failed write-all must not keep the block it had fetched. The expected list
            // therefore still starts with "measddf?" and "ddf2?".
            ASSERT_TRUE(t.connect());
        }
        EXPECT_TRUE(t.link->sequences().writeAllToScope()) << c.model;
        EXPECT_EQ(t.commands(), c.expected) << c.model;
        EXPECT_TRUE(t.sim.protocolNotes().empty()) << c.model;
    }

    // Once both opaque blocks have been read, a write-all sends them without asking again.
    SimLink t(SimLink::model("TC308"));
    ASSERT_TRUE(t.connect());
    // After a read-all both opaque blocks are known, so the write starts directly with "measddf=".
    ASSERT_TRUE(t.link->sequences().readAllFromScope());
    t.sim.clearRecording();
    EXPECT_TRUE(t.link->sequences().writeAllToScope());
    EXPECT_EQ(t.commands().front(), "measddf=");
}

TEST(WriteAll, UnreadOpaqueBlocksKeepTheInstrumentsBytesAndTheProgramsFields)
{
    SimLink t(SimLink::model("TC308"));
    ASSERT_TRUE(t.connect());
    const auto instrumentBytes = t.sim.instrument().settings().measddf;
    // These two fields were never read from the instrument. The write must still send them: byte 0
    // of the measddf block takes 222, and the pretrigger position takes 321.
    t.state.ddf.readoutIntensity = 222;  // e.g. loaded from a file
    t.state.ddf.pretriggerPosition = 321;
    ASSERT_TRUE(t.link->sequences().writeAllToScope());
    const auto& now = t.sim.instrument().settings();
    EXPECT_EQ(now.measddf[0], 222);
    // Bytes 1 to 21 of the unread block are the instrument's own bytes, sent back unchanged.
    for (std::size_t i = 1; i < 22; ++i) EXPECT_EQ(now.measddf[i], instrumentBytes[i]) << i;
    EXPECT_EQ(now.pretriggerPosition, 321);
    EXPECT_EQ(t.state.ddf.readoutIntensity, 222);
}

TEST(ControlCommands, SlotsReferencesAutosetAndReset)
{
    SimLink t(SimLink::model("TC304", "2.00"));
    ASSERT_TRUE(t.connect());
    // Slot 9 is sent as the single byte 0x39, the ASCII digit '9'.
    t.state.storage.setupSlot = 9;
    ASSERT_TRUE(t.link->control().saveSettingsInScope());
    ASSERT_TRUE(t.link->control().recallSettingsInScope());
    const auto& cmds = t.sim.recorder().commands();
    EXPECT_EQ(cmds[0].params(), std::vector<std::uint8_t>{0x39});
    EXPECT_EQ(cmds[1].text(), "recdf=");

    t.sim.clearRecording();
    // Only reference 2 is on, so only "savref2" is sent.
    t.state.ddf.ref1On = 0;
    t.state.ddf.ref2On = 1;
    ASSERT_TRUE(t.link->control().saveRefInScope());
    EXPECT_EQ(t.commands(), Commands{"savref2"});

    // AUTOSET takes any answer with a "0" in it ...
    t.sim.clearRecording();
    t.sim.injectFault(*Fault::parse("silence@AUTOSET"));
    bool answered = false;
    // The pump hook answers "10\r" once, after the AUTOSET command has gone out. The silence fault
    // suppresses the normal answer, so this reply is the only one and contains a "0".
    t.host.onPumpEvents = [&] {
        if (!answered && !t.commands().empty()) {
            answered = true;
            t.sim.sendUnsolicited("10\r");
        }
    };
    EXPECT_TRUE(t.link->control().sendAutoset());
    t.host.onPumpEvents = nullptr;
    // ... but not one without.
    t.sim.injectFault(*Fault::parse("ack:1crlf@AUTOSET"));
    EXPECT_FALSE(t.link->control().sendAutoset());
    EXPECT_EQ(t.messageCount(), 1);
}

TEST(ControlCommands, ResetSingleShotAsksFirstAndNeverResetsAfterAFailedQuestion)
{
    scopesim::SimulatorConfig config = SimLink::model("TC304", "1.17");
    // The trigger never fires by itself, so the armed state persists between the calls below until
    // fireTrigger.
    config.singleShotTriggerMs.reset();
    SimLink t(config);
    ASSERT_TRUE(t.connect());
    t.sim.instrument().mainBlock().set(MainField::StorageMode, 1);  // single
    ASSERT_TRUE(t.link->control().resetSingleShot());               // not armed yet: RES
    EXPECT_EQ(t.commands(), (Commands{"trgsta?", "RES"}));
    t.sim.clearRecording();
    ASSERT_TRUE(t.link->control().resetSingleShot());  // armed now: only the question
    EXPECT_EQ(t.commands(), Commands{"trgsta?"});
    EXPECT_EQ(t.state.trigStatus.trigStatus, '2');

    t.sim.clearRecording();
    // The trigger fires and the status query then fails. The method gives up without sending RES.
    t.sim.instrument().fireTrigger();
    t.sim.injectFault(*Fault::parse("silence@trgsta?"));
    EXPECT_FALSE(t.link->control().resetSingleShot());
    EXPECT_EQ(t.commands(), Commands{"trgsta?"});  // no RES that could lose the capture
}

TEST(TriggerQueries, WordsAndPositionsKeepTheirSigns)
{
    SimLink t(SimLink::model("TC308"));
    ASSERT_TRUE(t.connect());
    // The fourth value, 0, is not checked here. The first three must come back with their signs
    // intact.
    t.sim.instrument().triggerValues() = {-32768, -1, 10, 0};
    ASSERT_TRUE(t.link->trigger().queryTrgVal());
    EXPECT_EQ(t.state.trigCal.trgVal1, -32768);
    EXPECT_EQ(t.state.trigCal.trgVal2, -1);
    EXPECT_EQ(t.state.trigCal.trgVal3, 10);
    // The two-byte form 0x00,0x80 gives +32768, while 0x01,0x80 gives -32767, as the two
    // expectations show.
    EXPECT_EQ(trgPosFromWire(0x00, 0x80), 32768);
    EXPECT_EQ(trgPosFromWire(0x01, 0x80), -32767);
    // The reference position byte is centred at 0x80, so wire 0x80 is 0, 0x00 is -128 and 0xFF is
    // 127. Writing clamps to 0x00 through 0xFF, so 500 becomes 0xFF.
    EXPECT_EQ(refPosFromWire(0x80), 0);
    EXPECT_EQ(refPosFromWire(0x00), -128);
    EXPECT_EQ(refPosFromWire(0xFF), 127);
    EXPECT_EQ(refPosToWire(-128), 0x00);
    EXPECT_EQ(refPosToWire(500), 0xFF);  // a damaged value never wraps

    t.state.storage.ref1Pos = 5;
    t.sim.clearRecording();
    // The failed acknowledgement of "ref1pos=" ends sendRefPos before "ref2pos=".
    t.sim.injectFault(*Fault::parse("ack:1crlf@ref1pos="));
    EXPECT_FALSE(t.link->trigger().sendRefPos());
    EXPECT_EQ(t.commands(), Commands{"ref1pos="});  // "ref2pos=" not sent
}

TEST(Waveforms, RequestFormFollowsTheFirmware)
{
    // Below firmware 1.05 the request is 12 bytes with a comma at index 9. From 1.05 onward it is
    // 11 bytes.
    EXPECT_EQ(waveformRequest("rdwfm1:", 1.04f).size(), 12u);
    EXPECT_EQ(waveformRequest("rdwfm1:", 1.04f)[9], ',');
    EXPECT_EQ(waveformRequest("rdwfm1:", 1.05f).size(), 11u);
    const auto r = waveformRequest("rdref2:", 2.1f);
    // The bytes after the 7-character command text are checked exactly.
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin() + 7, r.end()),
              (std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0x07}));

    SimLink t(SimLink::model("TX226-2", "2.10"));
    ASSERT_TRUE(t.connect());
    t.state.ddf.ch1On = 1;
    t.state.ddf.ch2On = 0;
    t.state.ddf.xyMode = 0;
    t.sim.injectFault(*Fault::parse("stop:1011@rdwfm1:"));  // echo and 1000 samples
    t.state.waves.waveCh1.fill(-1);
    EXPECT_FALSE(t.link->waves().readChannelWaveforms());
    const auto& ch1 = t.sim.instrument().channelRecord(1);
    // Samples land from element 1 on, so the 1000 that arrived fill elements 1 to 1000. Element
    // 1001 keeps the -1 fill, so a cut transfer leaves a partial record in place.
    EXPECT_EQ(t.state.waves.waveCh1[1000], ch1[999]);
    EXPECT_EQ(t.state.waves.waveCh1[1001], -1);
    EXPECT_EQ(t.state.screen.scrollResyncPending, 1);  // from start-up, not set again
}
