#pragma once

#include <QList>
#include <QPrinter>

#include <memory>

class PictureRecorder;
class QPicture;

// A printer that prints nothing: every page painted on it is recorded as a
// picture, measured as on a screen-resolution printer with the platform's
// default page settings.
class PreviewPrinter : public QPrinter
{
public:
    PreviewPrinter();
    ~PreviewPrinter() override;

    QPaintEngine* paintEngine() const override;
    bool newPage() override;

    // The pages of the last painting, in order; they stay owned by the
    // printer and are discarded when painting begins anew.
    QList<const QPicture*> pages() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PictureRecorder> recorder;
};
