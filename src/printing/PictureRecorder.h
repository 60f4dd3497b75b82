#pragma once

#include <QList>
#include <QPaintEngine>

#include <memory>
#include <vector>

class QPainter;
class QPicture;
class QPrintEngine;

// A paint engine that records every page drawn on it into a picture of its
// own. The device measurements come from a print engine, so that a painter
// lays out its pages exactly as on that printer. Each drawing call and state
// change is passed on to a painter on the current page's picture; text
// arrives as outlines, which keeps justified and shaped text where it was.
class PictureRecorder : public QPaintEngine
{
public:
    explicit PictureRecorder(QPrintEngine* measuringEngine);
    ~PictureRecorder() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawRects(const QRect* rects, int rectCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawLines(const QLine* lines, int lineCount) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawEllipse(const QRectF& rect) override;
    void drawEllipse(const QRect& rect) override;
    void drawPath(const QPainterPath& path) override;
    void drawPoints(const QPointF* points, int pointCount) override;
    void drawPoints(const QPoint* points, int pointCount) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;

    // Starts the next picture with the drawing state the previous page ended
    // with; false when nothing is being recorded.
    bool newPage();
    int metric(QPaintDevice::PaintDeviceMetric metric) const;
    QList<const QPicture*> pages() const;

private:
    void startPicture();
    static void copyState(const QPainter& from, QPainter& to);

    QPrintEngine* measuringEngine;
    std::vector<std::unique_ptr<QPicture>> pictures;
    std::unique_ptr<QPainter> pagePainter;
};
