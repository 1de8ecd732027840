/*
 * Drives the print settings window and the print preview window as a pair: opening the settings
 * opens the preview unasked, and closing either one closes the other through closeIfOpen. The
 * headline box keeps the user's raw text in typed_, while the state holds that text trimmed on the
 * right, so blanks being typed stay in the box. settle and headlineEntered put the stored text
 * back into the box. Each edit or option change asks for a preview refresh, and print hands the
 * whole job to printScreenHardcopy.
 */
#include "PrintSettingsModel.h"

#include "ScreenPrintout.h"
#include "state/Text.h"

namespace ql {

namespace {

// The settings window offers a box for each print option, in the order kPrintOptions lists them.
const std::vector<PrintOption> kSettingsBoxes(kPrintOptions.begin(), kPrintOptions.end());

Followup previewFollows()
{
    Followup f;
    f.refresh = {ToolWindow::PrintPreview};
    return f;
}

// Closes the other window of the pair unless it is closed already (or closing right now), so
// closing either never runs back into the one that started it.
void closeIfOpen(Host& host, ToolWindow window)
{
    if (host.isWindowOpen(window)) host.closeWindow(window);
}

}  // namespace

PrintSettingsModel::PrintSettingsModel(ProgramState& s, Host& host, Printer& printer)
    : s_(s), host_(host), printer_(printer)
{
}

void PrintSettingsModel::opened()
{
    typed_ = trimRight(s_.print.printHeadline.str());
    host_.openWindowUnasked(ToolWindow::PrintPreview);
}

void PrintSettingsModel::closed()
{
    closeIfOpen(host_, ToolWindow::PrintPreview);
}

Followup PrintSettingsModel::settle()
{
    const std::string kept = trimRight(s_.print.printHeadline.str());
    // The box is replaced only when it differs from the stored headline beyond trailing blanks: a
    // typed "Run 1  " against a stored "Run 1" keeps the user's blanks.
    if (trimRight(typed_) != kept) typed_ = kept;
    return {};
}

PrintSettingsView PrintSettingsModel::view() const
{
    PrintSettingsView v;
    v.headline = trimRight(s_.print.printHeadline.str());
    v.headlineBox = typed_;
    const PrintOptions& o = s_.print;
    v.boxes = optionBoxes(
        kSettingsBoxes, [&](PrintOption option) { return printOptionField(o, option) == 1; },
        s_.cursor.cursorsOn == 1);
    return v;
}

Followup PrintSettingsModel::headlineEdited(std::string_view text)
{
    typed_ = text;
    s_.print.printHeadline.assign(trimRight(text));
    return previewFollows();
}

Followup PrintSettingsModel::headlineEntered()
{
    typed_ = trimRight(s_.print.printHeadline.str());
    return previewFollows();
}

Followup PrintSettingsModel::optionToggled(PrintOption option, bool checked)
{
    printOptionField(s_.print, option) = checked ? 1 : 0;
    return previewFollows();
}

Followup PrintSettingsModel::print()
{
    // The printout closes both windows and reports how it ended.
    (void)printScreenHardcopy(s_, host_, printer_, PrintoutStart::Interactive);
    return {};
}

Followup PrintSettingsModel::cancel()
{
    Followup f;
    f.closeWindow = true;
    return f;
}

void PrintPreviewModel::opened()
{
    // While this flag is 1, drawScreen runs the preview link of the redraw chain on every redraw.
    s_.print.printPreviewOpen = 1;
}

void PrintPreviewModel::closed()
{
    s_.print.printPreviewOpen = 0;
    closeIfOpen(host_, ToolWindow::PrinterSettings);
}

Followup PrintPreviewModel::pictureClicked() const
{
    Followup f;
    f.refresh = {ToolWindow::PrinterSettings, ToolWindow::PrintPreview};
    return f;
}

Followup PrintPreviewModel::screenRedrawn() const
{
    Followup f;
    f.refresh = {ToolWindow::PrinterSettings};
    return f;
}

}  // namespace ql
