/*
 * A paint engine that records printing into one QPicture per page. begin drops earlier pages and
 * opens a painter on a fresh picture; each draw call is replayed on that painter; newPage opens
 * the next picture and carries the painter state over; end closes the painter but keeps the
 * pictures, which pages hands out. Device metrics come from a measuring print engine, so the
 * layout is done for that printer.
 */
#include "printing/PictureRecorder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrintEngine>

namespace {

// Maps the paint engine's polygon mode onto the matching QPainter call, for integer and
// floating-point points alike.
template <typename Point>
void drawPolygonOn(QPainter& painter, const Point* points, int pointCount,
                   QPaintEngine::PolygonDrawMode mode)
{
    switch (mode) {
    case QPaintEngine::PolylineMode:
        painter.drawPolyline(points, pointCount);
        break;
    case QPaintEngine::ConvexMode:
        painter.drawConvexPolygon(points, pointCount);
        break;
    case QPaintEngine::OddEvenMode:
        painter.drawPolygon(points, pointCount, Qt::OddEvenFill);
        break;
    case QPaintEngine::WindingMode:
        painter.drawPolygon(points, pointCount, Qt::WindingFill);
        break;
    }
}

} // namespace

PictureRecorder::PictureRecorder(QPrintEngine* measuringEngine)
    : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
                   ~QPaintEngine::ObjectBoundingModeGradients),
      measuringEngine(measuringEngine)
{
}

PictureRecorder::~PictureRecorder()
{
    // Closing the page painter ends recording; the pictures stay until the next begin or the
    // recorder's destruction.
    end();
}

bool PictureRecorder::begin(QPaintDevice*)
{
    // The painter is released before the pictures it draws on are cleared.
    pagePainter.reset();
    pictures.clear();
    startPicture();
    return true;
}

bool PictureRecorder::end()
{
    pagePainter.reset();
    return true;
}

bool PictureRecorder::newPage()
{
    // Outside begin and end there is no page to finish, so no new page is made.
    if (!pagePainter)
        return false;
    std::unique_ptr<QPainter> previous = std::move(pagePainter);
    startPicture();
    // The new page starts with the pen, font, transform, clip and other state in force on the
    // previous one, as a single painter would carry them across sheets of a printer.
    copyState(*previous, *pagePainter);
    return true;
}

int PictureRecorder::metric(QPaintDevice::PaintDeviceMetric metric) const
{
    // Sizes and resolution asked of this device are the measuring engine's.
    return measuringEngine->metric(metric);
}

QList<const QPicture*> PictureRecorder::pages() const
{
    // The pointers belong to the recorder: they stay valid until the next begin or until it is
    // destroyed.
    QList<const QPicture*> result;
    for (const auto& picture : pictures)
        result.append(picture.get());
    return result;
}

void PictureRecorder::startPicture()
{
    pictures.push_back(std::make_unique<QPicture>());
    pagePainter = std::make_unique<QPainter>(pictures.back().get());
}

// The transformation goes first: a clip is always meant in the coordinates
// that are in force together with it.
void PictureRecorder::updateState(const QPaintEngineState& state)
{
    // Without an open page there is no painter to take the state.
    if (!pagePainter)
        return;
    const DirtyFlags dirty = state.state();
    QPainter& p = *pagePainter;
    if (dirty & DirtyTransform)
        p.setTransform(state.transform());
    if (dirty & DirtyPen)
        p.setPen(state.pen());
    if (dirty & DirtyBrush)
        p.setBrush(state.brush());
    if (dirty & DirtyBrushOrigin)
        p.setBrushOrigin(state.brushOrigin());
    if (dirty & DirtyBackground)
        p.setBackground(state.backgroundBrush());
    if (dirty & DirtyBackgroundMode)
        p.setBackgroundMode(state.backgroundMode());
    if (dirty & DirtyFont)
        p.setFont(state.font());
    if (dirty & DirtyClipRegion)
        p.setClipRegion(state.clipRegion(), state.clipOperation());
    if (dirty & DirtyClipPath)
        p.setClipPath(state.clipPath(), state.clipOperation());
    if (dirty & DirtyClipEnabled)
        p.setClipping(state.isClipEnabled());
    if (dirty & DirtyHints) {
        // setRenderHints only turns hints on, so every current hint is cleared first; otherwise a
        // hint switched off would stay on.
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(state.renderHints());
    }
    if (dirty & DirtyCompositionMode)
        p.setCompositionMode(state.compositionMode());
    if (dirty & DirtyOpacity)
        p.setOpacity(state.opacity());
}

void PictureRecorder::copyState(const QPainter& from, QPainter& to)
{
    // The transform is set before the clip, as the clip path is read in the source painter's
    // current coordinates.
    to.setTransform(from.worldTransform());
    to.setPen(from.pen());
    to.setBrush(from.brush());
    to.setBrushOrigin(from.brushOrigin());
    to.setBackground(from.background());
    to.setBackgroundMode(from.backgroundMode());
    to.setFont(from.font());
    // Only a clip in force is copied, as a path; without one the new painter stays unclipped.
    if (from.hasClipping())
        to.setClipPath(from.clipPath());
    to.setRenderHints(from.renderHints());
    to.setCompositionMode(from.compositionMode());
    to.setOpacity(from.opacity());
}

void PictureRecorder::drawRects(const QRect* rects, int rectCount)
{
    // Draw calls go to the current page's picture, with the state updateState has set on its
    // painter.
    pagePainter->drawRects(rects, rectCount);
}

void PictureRecorder::drawRects(const QRectF* rects, int rectCount)
{
    pagePainter->drawRects(rects, rectCount);
}

void PictureRecorder::drawLines(const QLine* lines, int lineCount)
{
    pagePainter->drawLines(lines, lineCount);
}

void PictureRecorder::drawLines(const QLineF* lines, int lineCount)
{
    pagePainter->drawLines(lines, lineCount);
}

void PictureRecorder::drawEllipse(const QRectF& rect)
{
    pagePainter->drawEllipse(rect);
}

void PictureRecorder::drawEllipse(const QRect& rect)
{
    pagePainter->drawEllipse(rect);
}

void PictureRecorder::drawPath(const QPainterPath& path)
{
    pagePainter->drawPath(path);
}

void PictureRecorder::drawPoints(const QPointF* points, int pointCount)
{
    pagePainter->drawPoints(points, pointCount);
}

void PictureRecorder::drawPoints(const QPoint* points, int pointCount)
{
    pagePainter->drawPoints(points, pointCount);
}

void PictureRecorder::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    drawPolygonOn(*pagePainter, points, pointCount, mode);
}

void PictureRecorder::drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode)
{
    drawPolygonOn(*pagePainter, points, pointCount, mode);
}

void PictureRecorder::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source)
{
    pagePainter->drawPixmap(rect, pixmap, source);
}

void PictureRecorder::drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap,
                                      const QPointF& offset)
{
    pagePainter->drawTiledPixmap(rect, pixmap, offset);
}

void PictureRecorder::drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                                Qt::ImageConversionFlags flags)
{
    pagePainter->drawImage(rect, image, source, flags);
}
