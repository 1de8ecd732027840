#include "ChoiceList.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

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
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { entriesSelected(selected); });
}

void ChoiceList::showEntries(const std::vector<std::string>& entries, int chosen)
{
    const QScopedValueRollback<bool> changing(showing_, true);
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

void ChoiceList::showPopup()
{
    const QScopedValueRollback<bool> opening(showing_, true);
    QComboBox::showPopup();
}

void ChoiceList::hidePopup()
{
    QComboBox::hidePopup();
    // The entry highlighted stays, for the pick the list's own keys and mouse make after this;
    // its selection goes, so that a pick from outside selects that entry anew.
    const QScopedValueRollback<bool> closing(showing_, true);
    view()->clearSelection();
}

void ChoiceList::entriesSelected(const QItemSelection& selected)
{
    const QModelIndexList entries = selected.indexes();
    // A list that is off takes no pick, as it opens for no click.
    if (showing_ || !isEnabled() || entries.size() != 1) return;
    // The list's own selection: its keys and its mouse move the entry highlighted along with the
    // one selected, and a button held down as the list opens under it drags the selection over
    // the entries without moving the one highlighted (the release picks, or leaves the list open
    // when it comes at once). A pick through the accessibility interface selects alone.
    const int entry = entries.front().row();
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    if (view()->isVisible() && view()->currentIndex().row() == entry) return;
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
