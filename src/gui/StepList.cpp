/*
 * The value's text goes in as placeholder and description alongside the entries, so that
 * initStyleOption draws it whether or not an entry is selected.
 */
#include "StepList.h"

#include <QStyleOptionComboBox>

namespace ql::gui {

void StepList::showSteps(const std::vector<std::string>& entries, int step, const std::string& text)
{
    text_ = QString::fromStdString(text);
    setPlaceholderText(text_);
    showEntries(entries, step);
    setAccessibleDescription(text_);
    update();
}

void StepList::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    // With no entry selected (-1) nothing is replaced, and the placeholder, which holds the same
    // text, shows instead.
    if (currentIndex() >= 0) option->currentText = text_;
}

}  // namespace ql::gui
