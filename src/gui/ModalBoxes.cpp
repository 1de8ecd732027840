#include "ModalBoxes.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "MainWindow.h"

namespace ql::gui {

int ModalBoxes::run(QDialog& dialog)
{
    if (ending_) return QDialog::Rejected;
    open_.push_back(Open{&dialog, false});
    const int result = dialog.exec();
    giveBackKeyboard(dialog);
    // Boxes close in the reverse order of opening, so this one is the last entry.
    const auto mine = std::find_if(open_.begin(), open_.end(),
                                   [&](const Open& o) { return o.dialog == &dialog; });
    const bool closedByEnd = mine != open_.end() && mine->closedByEnd;
    if (mine != open_.end()) open_.erase(mine);
    return closedByEnd ? QDialog::Rejected : result;
}

void ModalBoxes::open(QDialog& dialog, std::function<void()> answered)
{
    if (ending_) return answered();
    open_.push_back(Open{&dialog, false});
    // The keys go back once the window system has taken them from the hidden box, as after a
    // box that returns to its caller.
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [this, &dialog, answered = std::move(answered)] {
                         std::erase_if(open_, [&](const Open& o) { return o.dialog == &dialog; });
                         QTimer::singleShot(0, &dialog, [&dialog, answered] {
                             giveBackKeyboard(dialog);
                             answered();
                         });
                     });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
}

void ModalBoxes::endWithoutAsking()
{
    ending_ = true;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->closedByEnd || !it->dialog) continue;
        it->closedByEnd = true;
        it->dialog->done(QDialog::Rejected);
    }
}

void ModalBoxes::writeUnseen(const QString& title, const QString& text)
{
    // The lines of the message joined, so that a log keeps each message on one line.
    QString line = text.trimmed();
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    line.replace(QLatin1Char('\n'), QStringLiteral(" - "));
    const QByteArray bytes =
        (QStringLiteral("QL240: ") + title + QStringLiteral(": ") + line + QLatin1Char('\n'))
            .toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

QWidget& boxOwner(QWidget& mainWindow)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return *modal;
    // A window of its own of the main window (the About window) that has the keys.
    QWidget* active = QApplication::activeWindow();
    const QWidget* parent = active ? active->parentWidget() : nullptr;
    if (active && active->isVisible() && parent && parent->window() == &mainWindow) return *active;
    return mainWindow;
}

void giveBackKeyboard(const QWidget& closed)
{
    const QWidget* owner = closed.parentWidget();
    if (WindowKeys* keys = owner ? MainWindow::windowKeysOf(*owner) : nullptr)
        return keys->boxClosed(closed);
    // A window shown without the main window (some tests): the box's owner takes the keys back.
    const QWidget* active = QApplication::activeWindow();
    if (owner && (!active || active == &closed || !active->isVisible()))
        owner->window()->activateWindow();
}

int runModal(ModalBoxes* boxes, QDialog& dialog)
{
    return boxes ? boxes->run(dialog) : dialog.exec();
}

}  // namespace ql::gui
