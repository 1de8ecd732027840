/*
 * Turns each complete received command into a change of the simulated instrument's state and the
 * bytes it answers with. answer() advances the clock, stays silent on incomplete or unsupported
 * commands, marks the instrument remote and dispatches by command kind to the identity replies,
 * query(), set(), waveformRequest() or control(). Waveform data comes from a WaveformGenerator
 * built fresh from the current settings, profile, firmware and input signals. channelRecord() then
 * layers hold, single-shot and planted codes over it. Single-shot acquisition moves from Armed to
 * Done through fireTrigger(), or lazily when triggerState() is polled after the auto-trigger
 * delay.
 */
#include "Instrument.h"

#include <algorithm>
#include <stdexcept>

#include "Autoset.h"
#include "state/Numeric.h"

namespace ql::scopesim {

namespace {

// Words go out little-endian, so 0x1234 is sent as 0x34 then 0x12.
void appendWord(Reply& r, std::uint16_t word)
{
    r.append(static_cast<std::uint8_t>(word & 0xFF));
    r.append(static_cast<std::uint8_t>(word >> 8));
}

// Reads the little-endian word at bytes i and i+1; at() throws std::out_of_range if the parameters
// are too short.
std::uint16_t wordAt(const std::vector<std::uint8_t>& p, std::size_t i)
{
    return static_cast<std::uint16_t>(p.at(i) | (p.at(i + 1) << 8));
}

Reply ack()
{
    Reply r;
    r.append("0\r\n");
    return r;
}

// A refusal still answers "1\r\n", unlike the silent answers elsewhere, which carry no reply at
// all.
Instrument::Answer refuse(std::string note)
{
    Reply r;
    r.append("1\r\n");
    return Instrument::Answer{r, std::move(note)};
}

// Only the ASCII digits '1'..'9' name a slot, so '3' (0x33) gives 3, while '0' and a raw byte 3
// both give 0, which callers read as no slot.
int digitSlot(std::uint8_t b)
{
    return b >= '1' && b <= '9' ? b - '0' : 0;
}

}  // namespace

// Throws std::invalid_argument for an unknown model. The order matters: firmware_ must be known
// before factorySettings(), and settings_ and signals_ must be filled before liveRecords(),
// because the generator reads both.
Instrument::Instrument(const SimulatorConfig& config)
{
    const ModelProfile* p = findModelProfile(config.model);
    if (!p) throw std::invalid_argument("unknown instrument model " + config.model);
    profile_ = *p;
    // An empty firmware setting takes the model's default; the text "none" leaves firmware_ at 0.0
    // and drops the field from the version reply.
    firmwareText_ = config.firmware.empty() ? profile_.defaultFirmware : config.firmware;
    firmware_ = hasFirmwareField() ? firmwareNumber(firmwareText_) : 0.0f;
    serialNumber_ = config.serialNumber;
    nameFill_ = config.nameFill;
    strictPauses_ = config.strictPauses;
    // A negative noise setting becomes 0, which turns noise off.
    noiseCodes_ = std::max(0, config.noiseCodes);
    plantedCodes_ = config.plantedCodes;
    autoTriggerMs_ = config.singleShotTriggerMs;
    settings_ = factorySettings(profile_, firmware_);
    signals_ = config.inputs;
    triggerValues_ = config.triggerValues;
    // All nine setup slots start as factory settings, so "recdf=" on a slot never saved restores
    // the factory state.
    slots_.fill(settings_);
    refs_ = liveRecords();
    // The REF memories and the single-shot records start as the first live acquisition.
    singleRecords_ = refs_;
}

std::string Instrument::identityReply() const
{
    // No "T" may come before the model name: the reader takes eight characters from the first.
    std::string name = profile_.name.substr(0, 8);
    // Pads a short name to exactly eight characters, so "AB" with fill '.' becomes "AB......".
    name.resize(8, nameFill_);
    return "ID:KORVA " + name + " S/N:" + serialNumber_ + "\r\n";
}

std::string Instrument::versionReply() const
{
    if (!hasFirmwareField()) return "VERS:HW:1.3 BOOT:1.0\r\n";
    return "VERS:FC" + firmwareText_ + " HW:1.3 BOOT:1.0\r\n";
}

// Feature commands are decided by their own profile flag first; on analog-only models the storage
// commands are then excluded, and everything else is supported.
bool Instrument::supports(const CommandSpec& c) const
{
    const std::string_view t = c.text;
    if (t.starts_with("measddf")) return profile_.hasMeasDdf;
    if (t.starts_with("ddf2")) return profile_.hasDdf2;
    if (t.starts_with("trgpos")) return profile_.hasTriggerPositions;
    if (profile_.analogOnly) {
        // Without storage there are no records, preamble, references, averaging or hold.
        if (c.kind == CommandKind::WaveformRequest) return false;
        for (std::string_view storage :
             {"wfmpre?", "ref1pos", "ref2pos", "avrnm", "hldwfm", "savref"})
            if (t.starts_with(storage)) return false;
    }
    return true;
}

Instrument::Answer Instrument::answer(const ReceivedCommand& c, std::int64_t atUs)
{
    // nowUs_ never moves backwards, so a late timestamp cannot put the noise back to an earlier
    // acquisition.
    nowUs_ = std::max(nowUs_, atUs);
    if (!c.spec || c.abandoned) return Answer{std::nullopt, "no complete command"};
    if (!supports(*c.spec))
        return Answer{std::nullopt, profile_.name + " has no \"" + c.text + "\": no answer"};
    // Set only after the completeness and support checks, so a command that gets no answer leaves
    // the remote state as it was.
    remote_ = true;  // any command takes the instrument into remote; "rm0" releases it
    switch (c.spec->kind) {
        case CommandKind::Identity:
            // Only "id?" gets the identity line; any other Identity command gets the version line.
            return Answer{[&] {
                              Reply r;
                              r.append(c.text == "id?" ? identityReply() : versionReply());
                              return r;
                          }(),
                          {}};
        case CommandKind::Query: return Answer{query(c, atUs), {}};
        case CommandKind::Set: return set(c);
        case CommandKind::WaveformRequest: return waveformRequest(c);
        case CommandKind::Control:
        case CommandKind::WakeUp: return control(c, atUs);
    }
    return Answer{std::nullopt, "unhandled command"};
}

// Works on a copy so settings_ keep their state. The probe bits on the wire come from the probe
// factors, because takeMainBlock() stores the block with those bits cleared.
std::array<std::uint8_t, 14> Instrument::mainBlockOnWire() const
{
    MainBlock b = settings_.main;
    b.clearReservedBits();
    // Probe x10 bits exist from firmware 2.00 on; older firmware sends them clear.
    const bool probeBits = firmwareAtLeast(firmware_, 2.0f);
    b.set(MainField::Ch1ProbeBit, probeBits && settings_.ch1ProbeFactor == 10);
    b.set(MainField::Ch2ProbeBit, probeBits && settings_.ch2ProbeFactor == 10);
    if (profile_.analogOnly) b.set(MainField::DigitalMode, 0);
    return b.bytes();
}

// A query text not matched below is answered with its echo alone.
Reply Instrument::query(const ReceivedCommand& c, std::int64_t atUs)
{
    Reply r;
    r.append(c.text);  // every query answer starts with the echo of its text
    const std::string& t = c.text;
    const InstrumentSettings& s = settings_;
    const WaveformGenerator gen = generator();
    if (t == "ddf?") {
        for (std::uint8_t b : mainBlockOnWire()) r.append(b);
    } else if (t == "ddf1?") {
        for (std::uint16_t w : s.ddf1) appendWord(r, w);
    } else if (t == "roddf?") {
        for (std::uint8_t b : s.roddf) r.append(b);
    } else if (t == "ddf2?") {
        // Bytes 1, 2 and 4 mirror the averaging, the storage mode and the REF display.
        r.append(s.averageIndex);
        r.append(static_cast<std::uint8_t>(s.main.get(MainField::StorageMode)));
        r.append(s.ddf2[2]);
        // For example, with both REF displays on this byte is 2 + 1 = 3.
        r.append(static_cast<std::uint8_t>(s.main.get(MainField::Ref2On) * 2 +
                                           s.main.get(MainField::Ref1On)));
        r.append(s.ddf2[4]);
        r.append(s.ddf2[5]);
        // The signed position goes out as its two's-complement word, so -1 is sent as FF FF.
        appendWord(r, static_cast<std::uint16_t>(s.pretriggerPosition));
    } else if (t == "measddf?") {
        r.append(s.roddf[0]);  // byte 1 is the readout intensity
        for (std::size_t i = 1; i < s.measddf.size(); ++i) r.append(s.measddf[i]);
    } else if (t == "trgval?") {
        for (std::int16_t v : triggerValues_) appendWord(r, static_cast<std::uint16_t>(v));
    } else if (t == "trgposa?") {
        appendWord(r, static_cast<std::uint16_t>(gen.triggerPositionA()));
    } else if (t == "trgposb?") {
        appendWord(r, static_cast<std::uint16_t>(gen.triggerPositionB()));
    } else if (t == "avrnm?") {
        r.append(s.averageIndex);
    } else if (t == "hldwfm?") {
        r.append(hold_ ? "1" : "0");
    } else if (t == "ref1pos?" || t == "ref2pos?") {
        r.append(t == "ref1pos?" ? s.ref1PosByte : s.ref2PosByte);
    } else if (t == "trgsta?") {
        // For example, Armed is sent as the byte 2 on 1.16 and as '2' (0x32) on 1.20.
        const auto code = static_cast<std::uint8_t>(triggerState(atUs));
        // Up to 1.16 the status is a byte; later firmware sends it as a digit.
        r.append(firmwareAbove(firmware_, 1.16f) ? static_cast<std::uint8_t>('0' + code) : code);
    } else if (t == "wfmpre?") {
        // Five signed words, ten bytes in all, in the order listed.
        const Preamble p = gen.preamble();
        for (std::int16_t v : {p.trigPos, p.pre2, p.pre3, p.ch1ZeroOffset, p.ch2ZeroOffset})
            appendWord(r, static_cast<std::uint16_t>(v));
    }
    return r;
}

std::optional<std::string> Instrument::pauseProblem(const ReceivedCommand& c) const
{
    // The instrument digests the first part of these blocks during the pause the sender makes
    // after a given byte (or before "ddf2=" as a whole).
    std::int64_t idle = 0;
    std::string where;
    if (c.text == "ddf=")
        idle = c.idleBeforeParamUs(8), where = "after byte 7";
    else if (c.text == "ddf1=")
        idle = c.idleBeforeParamUs(9), where = "after byte 8";
    else if (c.text == "measddf=")
        idle = c.idleBeforeParamUs(11), where = "after byte 10";
    else if (c.text == "ddf2=" && c.gapBeforeUs >= 0)
        idle = c.gapBeforeUs, where = "before it";
    else
        return std::nullopt;
    // For example, a 79,999 µs pause is refused and reported as "79 ms", because the division
    // truncates.
    if (idle >= kMinimumPauseUs) return std::nullopt;
    return "refused " + c.text + ": pause " + where + " was " + std::to_string(idle / 1000) +
           " ms, at least 80 ms needed";
}

void Instrument::takeProbeBits(std::uint8_t byte3)
{
    // Firmware below 2.00 ignores the bits and keeps the current probe factors.
    if (!firmwareAtLeast(firmware_, 2.0f)) return;
    settings_.ch1ProbeFactor = (byte3 & 0x40) ? 10 : 1;
    settings_.ch2ProbeFactor = (byte3 & 0x04) ? 10 : 1;
}

// The parameters must hold at least MainBlock::kSize bytes. Notes pile up with "; " between them,
// and the block is still taken.
void Instrument::takeMainBlock(const std::vector<std::uint8_t>& bytes, std::string& note)
{
    MainBlock b(std::span<const std::uint8_t, MainBlock::kSize>(bytes.data(), MainBlock::kSize));
    if (b.hasReservedBitsSet()) note += "ddf= with reserved bits set; ";
    if (b.get(MainField::TimebaseMode) == 1) note += "ddf= with time-base mode 1; ";
    // The probe bits become probe factors and are then cleared in the stored block;
    // mainBlockOnWire() rebuilds them from the factors.
    takeProbeBits(b.byte(3));
    b.set(MainField::Ch1ProbeBit, 0);
    b.set(MainField::Ch2ProbeBit, 0);
    b.clearReservedBits();
    if (profile_.analogOnly) b.set(MainField::DigitalMode, 0);
    // Captured before the overwrite so that only the step into single-shot freezes the current
    // acquisition; a block that stays in single-shot keeps the old records.
    const bool wasSingle = singleShotMode();
    settings_.main = b;
    if (!wasSingle && singleShotMode()) {
        singleRecords_ = liveRecords();  // the last acquisition stays on screen
        singleState_ = TriggerState::Done;
    }
}

Instrument::Answer Instrument::set(const ReceivedCommand& c)
{
    // The pause check comes before any change, so a refused command changes nothing.
    if (strictPauses_)
        if (auto problem = pauseProblem(c)) return refuse(*problem);
    const std::string& t = c.text;
    const auto& p = c.params;
    InstrumentSettings& s = settings_;
    std::string note;
    if (t == "ddf=") {
        takeMainBlock(p, note);
    } else if (t == "vermode=") {
        takeProbeBits(p[0]);
        // Byte 3 is stored with its probe bits (0x40 and 0x04) masked out, after they have become
        // probe factors.
        s.main.setByte(3, static_cast<std::uint8_t>(p[0] & ~0x44));
    } else if (t == "ddf1=") {
        // Word i comes from parameter bytes 2i and 2i+1.
        for (std::size_t i = 0; i < s.ddf1.size(); ++i) s.ddf1[i] = wordAt(p, 2 * i);
    } else if (t == "roddf=") {
        // "roddf" and "measddf" share byte 0 (the readout intensity), so each write mirrors it
        // into the other block.
        std::copy(p.begin(), p.end(), s.roddf.begin());
        s.measddf[0] = p[0];
    } else if (t == "ddf2=") {
        s.averageIndex = p[0];
        s.main.set(MainField::StorageMode, p[1]);
        s.ddf2[2] = p[2];
        s.main.set(MainField::Ref2On, (p[3] >> 1) & 1);
        s.main.set(MainField::Ref1On, p[3] & 1);
        s.ddf2[4] = p[4];
        s.ddf2[5] = p[5];
        s.pretriggerPosition = asSigned16(wordAt(p, 6));
    } else if (t == "measddf=") {
        std::copy(p.begin(), p.end(), s.measddf.begin());
        s.roddf[0] = p[0];
    } else if (t == "avrnm=") {
        // "avrnm=" wants a raw byte from 1 to 9, while "hldwfm=" wants an ASCII digit.
        if (p[0] < 1 || p[0] > 9) return refuse("refused avrnm= " + std::to_string(p[0]));
        s.averageIndex = p[0];
    } else if (t == "hldwfm=") {
        if (p[0] != '0' && p[0] != '1') return refuse("refused hldwfm= with a byte, not a digit");
        setHoldWaveform(p[0] == '1');
    } else if (t == "ref1pos=") {
        s.ref1PosByte = p[0];
    } else if (t == "ref2pos=") {
        s.ref2PosByte = p[0];
    } else if (t == "savedf=" || t == "recdf=") {
        const int slot = digitSlot(p[0]);
        if (!slot) return refuse("refused " + t + " for a slot that is not the digit 1..9");
        // Saving and recalling copy the whole settings; hold, signals and REF memories stay as
        // they are.
        if (t == "savedf=")
            slots_[static_cast<std::size_t>(slot - 1)] = settings_;
        else
            settings_ = slots_[static_cast<std::size_t>(slot - 1)];
    }
    // A set command that was taken can still carry a note, for example about reserved bits.
    return Answer{ack(), note};
}

Instrument::Answer Instrument::waveformRequest(const ReceivedCommand& c)
{
    const auto& p = c.params;
    // Firmware below 1.05 wants "," between start and count.
    if (p.size() == 5 && p[2] != ',')
        return Answer{std::nullopt, c.text + " without the \",\" this firmware needs: no answer"};
    const int start = wordAt(p, 0);
    const int count = wordAt(p, p.size() == 5 ? 3 : 2);
    // The last sample asked for, start + count - 1, must lie inside the record, or the instrument
    // stays silent.
    if (start + count > kRecordLength)
        return Answer{std::nullopt, c.text + " for samples beyond the record: no answer"};
    // Character 5 of the text chooses the source, so "rdwfm2" reads channel 2 and any other
    // character reads 1.
    const int source = c.text[5] == '2' ? 2 : 1;
    const WaveRecord rec =
        c.text.starts_with("rdwfm") ? channelRecord(source) : referenceRecord(source);
    Reply r;
    r.append(c.text);
    for (std::uint8_t b : p) r.append(b);
    // The answer is the echoed text, the echoed parameters and then the raw sample bytes.
    for (int i = start; i < start + count; ++i) r.append(rec[static_cast<std::size_t>(i)]);
    return Answer{r, {}};
}

Instrument::Answer Instrument::control(const ReceivedCommand& c, std::int64_t atUs)
{
    const std::string& t = c.text;
    // "RES" only arms in single-shot mode; outside it, like any unknown control or wake-up text,
    // it is just acknowledged.
    if (t == "AUTOSET")
        runAutoset();
    else if (t == "RES" && singleShotMode())
        arm(atUs);
    else if (t == "savref1")
        storeReference(1);
    else if (t == "savref2")
        storeReference(2);
    Answer a{ack(), {}};
    // answer() has already set remote_ to true, so clearing it here leaves the instrument local
    // after "rm0".
    if (t == "rm0") remote_ = false;
    return a;
}

void Instrument::setSignal(int channel, const Signal& signal)
{
    // Channel 2 uses index 1; any other number uses index 0.
    signals_[channel == 2 ? 1 : 0] = signal;
}

void Instrument::setChannelPosition(int channel, int position)
{
    settings_.ddf1[channel == 2 ? kCh2Position : kCh1Position] =
        wordForPosition(position, firmware_);
}

void Instrument::setHorizontalPosition(int position)
{
    settings_.ddf1[kHorPosition] = wordForPosition(position, firmware_);
}

void Instrument::setHoldWaveform(bool on)
{
    // The freeze happens only when hold goes from off to on: single-shot records in single-shot
    // mode, otherwise a fresh live acquisition. Turning hold on again keeps the earlier freeze.
    if (on && !hold_) heldRecords_ = singleShotMode() ? singleRecords_ : liveRecords();
    hold_ = on;
}

const InstrumentSettings& Instrument::setupSlot(int slot) const
{
    // Out-of-range slots are clamped, so 0 reads slot 1 and 12 reads slot 9.
    return slots_.at(static_cast<std::size_t>(std::clamp(slot, 1, 9) - 1));
}

bool Instrument::singleShotMode() const
{
    return settings_.main.get(MainField::StorageMode) == 1 ||
           settings_.main.get(MainField::SingleShot) == 1;
}

TriggerState Instrument::triggerState(std::int64_t atUs)
{
    // Outside single-shot the status is always Running, whatever singleState_ holds.
    if (!singleShotMode()) return TriggerState::Running;
    // The auto-trigger fires only when polled. For example, armed at 1,000,000 µs with 300 ms, it
    // fires on the first poll at or after 1,300,000 µs. Without a delay it never fires by itself.
    if (singleState_ == TriggerState::Armed && autoTriggerMs_ &&
        atUs >= armedAtUs_ + static_cast<std::int64_t>(*autoTriggerMs_ * 1000.0))
        fireTrigger();
    return singleState_;
}

void Instrument::arm(std::int64_t atUs)
{
    // Arming also restarts an acquisition that is already Done or Armed, with a new start time.
    singleState_ = TriggerState::Armed;
    armedAtUs_ = atUs;
}

void Instrument::fireTrigger()
{
    // Only an armed acquisition fires; it freezes the live records of that moment.
    if (singleState_ != TriggerState::Armed) return;
    singleRecords_ = liveRecords();
    singleState_ = TriggerState::Done;
}

std::array<WaveRecord, 2> Instrument::liveRecords() const
{
    const WaveformGenerator gen = generator();
    return {withNoise(gen.channelRecord(1), 1), withNoise(gen.channelRecord(2), 2)};
}

WaveRecord Instrument::withNoise(WaveRecord record, int channel) const
{
    if (noiseCodes_ == 0) return record;
    // A hash of acquisition, channel and sample (splitmix64): the same acquisition always
    // carries the same noise, whichever part of it is asked for and how often.
    const auto acquisition = static_cast<std::uint64_t>(nowUs_ / kAcquisitionUs);
    const auto span = static_cast<std::uint64_t>(2 * noiseCodes_ + 1);
    for (std::size_t i = 0; i < record.size(); ++i) {
        std::uint64_t z = acquisition * 0x9E3779B97F4A7C15ULL +
                          static_cast<std::uint64_t>(channel) * 0xBF58476D1CE4E5B9ULL +
                          i * 0x94D049BB133111EBULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // With noiseCodes_ = 3 the span is 7, so z % 7 gives 0..6, and the noise is -3..3.
        const int noise = static_cast<int>(z % span) - noiseCodes_;
        record[i] = static_cast<std::uint8_t>(std::clamp(record[i] + noise, 0, 255));
    }
    return record;
}

// The codes are copied from p.index on and must fit in the record. Later entries overwrite earlier
// ones where they overlap.
WaveRecord Instrument::withPlantedCodes(WaveRecord record, int which) const
{
    for (const PlantedCodes& p : plantedCodes_)
        if (p.record == which) std::copy(p.codes.begin(), p.codes.end(), record.begin() + p.index);
    return record;
}

WaveRecord Instrument::channelRecord(int channel) const
{
    const std::size_t i = channel == 2 ? 1 : 0;
    // Precedence is held records, then single-shot records, then a fresh noisy acquisition;
    // planted codes go on top of all three.
    if (hold_) return withPlantedCodes(heldRecords_[i], channel);
    if (singleShotMode()) return withPlantedCodes(singleRecords_[i], channel);
    return withPlantedCodes(withNoise(generator().channelRecord(channel), channel), channel);
}

WaveRecord Instrument::referenceRecord(int ref) const
{
    const int which = ref == 2 ? 4 : 3;
    // In the A-and-B view the reference memories carry the time-base-B traces.
    if (profile_.hasTimebaseB && settings_.main.get(MainField::TimebaseMode) == 2)
        return withPlantedCodes(generator().timebaseBRecord(ref), which);
    return withPlantedCodes(storedReference(ref), which);
}

void Instrument::storeReference(int ref)
{
    // The stored record is what the channel sends now, held, single-shot and planted codes
    // included.
    refs_[ref == 2 ? 1 : 0] = channelRecord(ref);
}

WaveformGenerator Instrument::generator() const
{
    return WaveformGenerator(settings_, profile_, firmware_, signals_);
}

void Instrument::runAutoset()
{
    scopesim::runAutoset(settings_, profile_, firmware_, signals_);
}

}  // namespace ql::scopesim
