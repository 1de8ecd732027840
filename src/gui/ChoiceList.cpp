#include "ChoiceList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <functional>

namespace ql::gui {

namespace {

// What a screen reader is told of a list; its actions open and close the list as a click does.
class ChoiceListAccessible : public QAccessibleWidget {
public:
    explicit ChoiceListAccessible(ChoiceList* list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    // The entries, as a plain list has them: the list that opens.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    // Whether the list can open and is open, as a plain list tells.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return list()->valueText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

private:
    ChoiceList* list() const { return static_cast<ChoiceList*>(widget()); }
};

// The entries' selection, which tells a pick through the accessibility interface from the list's
// own: the list's keys and mouse select an entry by clearing the selection with it (and make it
// the current one), as does the list opening at its chosen entry; an entry of the list picked by an
// assistive technology is selected alone, after the selection was cleared.
class EntrySelection : public QItemSelectionModel {
public:
    EntrySelection(QAbstractItemModel* entries, QObject* parent, std::function<void(int)> picked)
        : QItemSelectionModel(entries, parent), picked_(std::move(picked))
    {
    }

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        QItemSelectionModel::select(selection, command);
        const QModelIndexList entries = selection.indexes();
        if (command.testFlag(Select) && !command.testFlag(Clear) && entries.size() == 1)
            picked_(entries.front().row());
    }

private:
    std::function<void(int)> picked_;
};

QAccessibleInterface* choiceListAccessible(const QString&, QObject* object)
{
    auto* list = qobject_cast<ChoiceList*>(object);
    return list ? new ChoiceListAccessible(list) : nullptr;
}

}  // namespace

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent)
{
    [[maybe_unused]] static const bool told =
        (QAccessible::installFactory(choiceListAccessible), true);
    QItemSelectionModel* toolkits = view()->selectionModel();
    view()->setSelectionModel(
        new EntrySelection(model(), view(), [this](int entry) { pickedFromOutside(entry); }));
    delete toolkits;
}

void ChoiceList::showEntries(const std::vector<std::string>& entries, int chosen)
{
    bool same = count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < count(); ++i)
        same = itemText(i).toStdString() == entries[static_cast<std::size_t>(i)];
    if (!same) {
        clear();
        for (const std::string& entry : entries) addItem(QString::fromStdString(entry));
    }
    setCurrentIndex(chosen >= 0 && chosen < count() ? chosen : -1);
    // The list that opens bears the list's name.
    for (QWidget* entriesList : {static_cast<QWidget*>(view()), view()->window()})
        if (entriesList->accessibleName() != accessibleName())
            entriesList->setAccessibleName(accessibleName());
}

QString ChoiceList::valueText() const
{
    return currentIndex() >= 0 ? currentText() : placeholderText();
}

void ChoiceList::hidePopup()
{
    QComboBox::hidePopup();
    // The entry highlighted stays, for the pick the list's own keys and mouse make after this;
    // its selection goes, so that a pick from outside selects that entry anew.
    view()->clearSelection();
}

void ChoiceList::pickedFromOutside(int entry)
{
    // A list that is off takes no pick, as it opens for no click; the entry's selection goes, so
    // that it can be picked once the list is on.
    if (!isEnabled()) {
        view()->clearSelection();
        return;
    }
    // An open list closes and gives the keys back to the list, as a pick in it does; the entry's
    // selection goes, so that it can be picked again.
    const bool hadKeys = view()->hasFocus();
    hidePopup();
    if (hadKeys) setFocus(Qt::PopupFocusReason);
    setCurrentIndex(entry);
    emit activated(entry);
    emit textActivated(itemText(entry));
}

}  // namespace ql::gui
