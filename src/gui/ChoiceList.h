#pragma once
// A list the user chooses an entry from, as a screen reader should hear it: its name is the
// list's name (a plain list on this desktop reads its chosen entry as its name, so its label is
// never heard) and its value the entry chosen, or the text shown where none is. Its entries (as
// the list shows them) are its one child, the list that opens bears its name, and an entry picked
// through the accessibility interface, the list closed or open, is chosen as a mouse or keyboard
// pick chooses it (activated()). The list's own keys and mouse are left to the plain list: a click
// on the closed list only opens it, wherever it opens.

#include <QComboBox>
#include <string>
#include <vector>

namespace ql::gui {

class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr);

    // The entries and the one chosen (-1 for none, shown as the placeholder text). The entries
    // are replaced only when they changed, so an open list stays as it is.
    void showEntries(const std::vector<std::string>& entries, int chosen);
    // What a screen reader reads as the list's value.
    virtual QString valueText() const;

    void hidePopup() override;

private:
    // An entry selected from outside the list's own keys and mouse: it is picked.
    void pickedFromOutside(int entry);
};

}  // namespace ql::gui
