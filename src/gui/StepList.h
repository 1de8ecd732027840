#pragma once
// A list of steps that shows a value of its own: the view gives it its entries, the entry of
// the step the value stands on and the value's text ("1.38 ms"), which the list draws in place
// of that entry's ("1 ms"). The arrow keys move one step from the entry and Alt+Down opens the
// list at it. A screen reader reads the list's name, the value as its value and as its
// description; the entries and a pick through the accessibility interface are as for every
// ChoiceList. A value that is none of the steps selects no entry and shows as the list's
// placeholder.

#include "ChoiceList.h"

namespace ql::gui {

class StepList : public ChoiceList {
    Q_OBJECT
public:
    explicit StepList(QWidget* parent = nullptr) : ChoiceList(parent) {}

    // `step` is the entry to select, or -1 for none. The entries are replaced only when they
    // changed, so an open list stays as it is.
    void showSteps(const std::vector<std::string>& entries, int step, const std::string& text);
    QString valueText() const override { return text_; }

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    QString text_;
};

}  // namespace ql::gui
