/*
 * Hands the painter's engine, the device metrics, page breaks and the page list to one
 * PictureRecorder built on this printer's own print engine, so pages are measured as by that
 * engine but only recorded.
 */
#include "printing/PreviewPrinter.h"

#include "printing/PictureRecorder.h"

PreviewPrinter::PreviewPrinter()
    : QPrinter(QPrinter::ScreenResolution),
      recorder(std::make_unique<PictureRecorder>(printEngine()))
{
}

PreviewPrinter::~PreviewPrinter() = default;

QPaintEngine* PreviewPrinter::paintEngine() const
{
    return recorder.get();
}

int PreviewPrinter::metric(PaintDeviceMetric metric) const
{
    return recorder->metric(metric);
}

bool PreviewPrinter::newPage()
{
    return recorder->newPage();
}

QList<const QPicture*> PreviewPrinter::pages() const
{
    return recorder->pages();
}
