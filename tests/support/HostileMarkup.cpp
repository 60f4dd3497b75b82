/*
 * Writes a red picture 3000 pixels wide and 2 high into a temporary folder and makes that folder
 * the working one while the object lives, so that the relative image source of text() resolves to
 * it; the destructor restores the folder that was current before.
 */
#include "support/HostileMarkup.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {
const int pictureWidth = 3000;
}

HostileMarkup::HostileMarkup() : previousFolder(QDir::currentPath())
{
    QImage picture(pictureWidth, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.filePath("wide.png"), "PNG");
    // The markup names the picture without a path, so it is found only while this folder is
    // current.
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

void HostileMarkup::addNameRows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tags") << QStringLiteral("<b>Verein Nord");
    QTest::newRow("ampersand and quotes") << QStringLiteral("Müller & \"Söhne\"");
    QTest::newRow("picture") << text();
    QTest::newRow("picture of the text") << QStringLiteral("<img src=\"data:,Tarv\">");
}

void HostileMarkup::addWhiteSpaceRows()
{
    QTest::newRow("run of blanks") << QStringLiteral("Meldung  Nord <2>.xml");
    QTest::newRow("tab and blanks at either end") << QStringLiteral(" Nord\tSüd  ");
    QTest::newRow("two lines") << QStringLiteral("Zeile 1\nZeile 2");
}

bool HostileMarkup::labelLoadsPicture(const QString& shown, Qt::TextFormat format)
{
    QLabel label;
    label.setTextFormat(format);
    label.setText(shown);
    // A label that laid the picture out is at least 3000 pixels wide, while this short markup
    // shown as characters is far narrower, so the width alone tells whether the picture was
    // loaded.
    return label.sizeHint().width() >= pictureWidth;
}
