/*
 * Builds the toolbar clock line from the time, the autostore's counter and next time, and three
 * notes kept in ProgramState. The keep functions put each note on one line before storing it, and
 * briefCause shortens a failure's text to fit in such a note.
 */
#include "ClockLine.h"

#include "state/NumberFormat.h"
#include "state/Text.h"

namespace ql {

std::string clockStatusText(const ProgramState& s, const DateTime& now)
{
    const AutoStore& a = s.autoStore;
    std::string text = formatClockTime(now);
    if (a.autoStoreActive == 1) {
        // The counter is padded to five digits, so 12 becomes 00012.
        const std::string counter = trim(formatNumber(a.autoStoreCounter, "00000", '.'));
        if (a.autoStoreTimed == 1)
            text += "   Store " + counter + " at: " + formatClockTime(a.autoStoreNextTime);
        else
            text += "   Store after reset #" + counter;
    }
    for (const std::string* note : {&s.clockNote, &s.printoutNote, &s.remoteNote})
        if (!note->empty()) text += "   " + *note;
    return text;
}

namespace {

std::string oneLine(std::string_view note)
{
    std::string line;
    for (const char c : note) {
        if (c == '\r') continue;
        // Carriage returns are dropped and line feeds become blanks, so "a\r\nb" becomes "a b".
        line += c == '\n' ? ' ' : c;
    }
    return line;
}

}  // namespace

void keepClockNote(ProgramState& s, std::string_view note)
{
    s.clockNote = oneLine(note);
}

void keepPrintoutNote(ProgramState& s, std::string_view note)
{
    s.printoutNote = oneLine(note);
}

void keepRemoteNote(ProgramState& s, std::string_view why)
{
    s.remoteNote = why.empty() ? std::string() : "Remote commands off: " + oneLine(why);
}

std::string briefCause(const Failure& f)
{
    std::string_view text = f.text;
    if (const auto end = text.find('\n'); end != std::string_view::npos) {
        const std::string_view under = text.substr(end + 1);
        if (!under.empty()) text = under;
    }
    text = text.substr(0, text.find_first_of("\r\n"));
    // Each cut keeps only the text before its first marker, so "No answer within 2 s. Retry"
    // becomes "No answer".
    for (const std::string_view end : {" within ", ". ", " ("})
        text = text.substr(0, text.find(end));
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
    if (text.size() <= kBriefCauseLength) return std::string(text);
    text = text.substr(0, kBriefCauseLength - 3);
    // Cuts back to the last blank so no word is split; a blank at position 0 is ignored, which
    // leaves the 33-character cut before "...".
    if (const auto space = text.rfind(' '); space != std::string_view::npos && space > 0)
        text = text.substr(0, space);
    return std::string(text) + "...";
}

}  // namespace ql
