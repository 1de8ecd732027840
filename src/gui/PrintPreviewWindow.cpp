/*
 * Shows the printed page as an image that fits the window minus a strip at the bottom, centred
 * across the window. resizeEvent makes a new image at the size that keeps the page's proportions
 * and redraws it through applyView. showView draws the HardcopyInput into that image, and
 * paintEvent copies it to the screen. A left click on the picture goes to the model, and a redrawn
 * screen (chainMember) refreshes the page.
 */
#include "PrintPreviewWindow.h"

#include <QMouseEvent>
#include <QPainter>

#include "QtPaintDevice.h"
#include "hardcopy/HardcopyOutput.h"
#include "state/Twips.h"

namespace ql::gui {

namespace {

// 300 twips is 300/1440 of an inch, kept free below the picture.
constexpr int kStripBelowTwips = 300;
// About 39.37 inches to the metre.
constexpr double kInchesPerMetre = 1 / 0.0254;

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(ProgramState& state, Host& host, QWidget* parent)
    : QWidget(parent), ModelWindow(*this, host, ToolWindow::PrintPreview, state, host)
{
    setObjectName(QStringLiteral("printPreviewWindow"));
    setWindowTitle(QStringLiteral("Printer Preview"));
    // What a screen reader says of the picture.
    setAccessibleName(QStringLiteral("The page as it will be printed"));
    // paintEvent fills the whole window itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(333, 471);
}

void PrintPreviewWindow::chainMember(ProgramState&)
{
    applyView();
    carryOut(host(), model_.screenRedrawn());
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int height = this->height() - twipsToPixels(kStripBelowTwips, logicalDpiY());
    // The page keeps its proportions, centred across the window.
    const DeviceSize page = previewPictureSize({width(), height});
    // When the window is too small, the image becomes null, so showView draws nothing and
    // paintEvent shows only the background.
    if (page.width <= 0 || page.height <= 0) {
        picture_ = QImage();
        return;
    }
    picture_ = QImage(page.width, page.height, QImage::Format_RGB32);
    pictureLeft_ = (width() - page.width) / 2;
    // Rounded to the nearest integer: at 96 dpi, 96 × 39.37… + 0.5 = 3780.03, which gives 3780.
    const int dotsPerMetre = static_cast<int>(logicalDpiX() * kInchesPerMetre + 0.5);
    picture_.setDotsPerMeterX(dotsPerMetre);
    picture_.setDotsPerMeterY(dotsPerMetre);
    applyView();
}

void PrintPreviewWindow::showView(const HardcopyInput& page)
{
    if (picture_.isNull()) return;
    picture_.fill(Qt::white);
    {
        // The device lives only in this block, so it is finished and gone before update repaints.
        QtPaintDevice device(picture_);
        drawPrintPreview(page, device);
        device.finish();
    }
    update();
}

void PrintPreviewWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture_.isNull()) painter.drawImage(pictureLeft_, 0, picture_);
}

void PrintPreviewWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    const QRect picture(QPoint(pictureLeft_, 0), picture_.size());
    // A null picture gives an empty rectangle, so a click then reaches the model never.
    if (event->button() == Qt::LeftButton && picture.contains(event->position().toPoint()))
        carryOut(host(), model_.pictureClicked());
}

}  // namespace ql::gui
