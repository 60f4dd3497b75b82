#include "support/HostileMarkup.h"

#include <QDir>
#include <QImage>
#include <QLabel>

namespace {
const int pictureWidth = 3000;
}

HostileMarkup::HostileMarkup() : previousFolder(QDir::currentPath())
{
    QImage picture(pictureWidth, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.filePath("wide.png"), "PNG");
    QDir::setCurrent(folder.path());
}

HostileMarkup::~HostileMarkup()
{
    QDir::setCurrent(previousFolder);
}

QString HostileMarkup::text()
{
    return QStringLiteral("<img src='wide.png'>");
}

bool HostileMarkup::labelLoadsPicture(const QString& shown)
{
    QLabel label;
    label.setText(shown);
    return label.sizeHint().width() >= pictureWidth;
}
