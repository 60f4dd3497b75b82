/*
 * Checks that a very wide picture in the news never widens NewsBrowser. The picture is referenced
 * as a data address, a file address or a plain path. The news is set with setHtml, with setText,
 * or with setHtml after a language change. Each time the text must still be there and the
 * document's ideal width must stay below the 400-pixel widget.
 */
#include "network/NewsBrowser.h"
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTextDocument>

namespace {
// A picture far wider than any news text: laid out, it would widen the news.
QByteArray widePng()
{
    // With 8 rows the file stays small, while its 4000-pixel width still far exceeds the browser.
    QImage image(4000, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    return OversizedPicture::encoded(image, "PNG");
}
} // namespace

class TestNewsBrowser : public QObject
{
    Q_OBJECT

private slots:
    void aPictureTheNewsNameTakesNoRoom_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("way");
        // The three sources crossed with the three ways give nine rows, named by both.
        for (const char* source : {"data address", "file address", "plain path"})
            for (const char* way : {"html", "text", "html after a language change"})
                QTest::addRow("%s, %s", source, way) << source << way;
    }
    void aPictureTheNewsNameTakesNoRoom()
    {
        QFETCH(QString, source);
        QFETCH(QString, way);
        const TestFolder folder;
        const QByteArray picture = widePng();
        const QString file = folder.write("wide.png", picture);
        // The same PNG bytes are embedded as base64, addressed as a file URL, or given as a bare
        // path.
        const QString address =
            source == "data address"
                ? "data:image/png;base64," + QString::fromLatin1(picture.toBase64())
            : source == "file address" ? QUrl::fromLocalFile(file).toString()
                                       : file;
        const QString news = QString("<h3>Neu</h3><img src=\"%1\"><p>Kalender</p>").arg(address);
        NewsBrowser browser;
        browser.resize(400, 300);
        // The language change is sent before the content is set. Content set after it must still
        // keep its pictures out of the layout.
        if (way.contains("language")) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&browser, &change);
        }
        if (way == "text")
            browser.setText(news);
        else
            browser.setHtml(news);
        // Grabbing forces layout and painting, so any loaded picture would be laid out before
        // idealWidth is read.
        browser.grab();
        QTextDocument* document = browser.document();
        QVERIFY(document->toPlainText().contains("Kalender"));
        // Any picture laid out at its 4000-pixel width would push idealWidth far above 400.
        QVERIFY(document->idealWidth() < 400);
    }
};

QTEST_MAIN(TestNewsBrowser)
#include "tst_NewsBrowser.moc"
