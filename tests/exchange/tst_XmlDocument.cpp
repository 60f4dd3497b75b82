#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlDocumentWriter.h"
#include "exchange/XmlGuard.h"

#include <QTest>
#include <QTextCodec>
#include <QThread>

#include <memory>

namespace {
// Elements nested depth deep below the root "Meldung".
QByteArray nested(int depth)
{
    return "<Meldung>" + QByteArray("<a>").repeated(depth - 1) +
           QByteArray("</a>").repeated(depth - 1) + "</Meldung>";
}

// A file broken near its start (an attribute without quotes), which stops
// a checking parser there, followed by the given rest.
QByteArray brokenBefore(const QByteArray& rest)
{
    return "<Meldung><Version nr=1>" + rest;
}
// The text in UTF-16 with a byte-order mark.
QByteArray utf16(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-16LE");
    return QByteArray("\xff\xfe", 2) + codec->fromUnicode(text);
}
} // namespace

// The XML loader and serialiser the exchange files share.
class TestXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void writerGivesOneFixedForm()
    {
        QDomDocument document;
        QDomElement root = document.createElement("Meldung");
        document.appendChild(root);
        QDomElement name = document.createElement("Name");
        name.appendChild(document.createTextNode("R&V <Nord>"));
        root.appendChild(name);
        QDomElement empty = document.createElement("Leer");
        empty.appendChild(document.createTextNode(""));
        root.appendChild(empty);
        QDomElement born = document.createElement("Geb");
        born.setAttribute("Tag", "1");
        born.setAttribute("Monat", "3");
        born.setAttribute("Verein", "\"A\"&B");
        root.appendChild(born);
        QDomElement blanks = document.createElement("Ausrichter");
        blanks.appendChild(document.createTextNode("  "));
        root.appendChild(blanks);
        const QString expected = "<Meldung>\n"
                                 " <Name>R&amp;V &lt;Nord&gt;</Name>\n"
                                 " <Leer/>\n"
                                 " <Geb Monat=\"3\" Tag=\"1\" Verein=\"&quot;A&quot;&amp;B\"/>\n"
                                 " <Ausrichter>  </Ausrichter>\n"
                                 "</Meldung>\n";
        QCOMPARE(XmlDocumentWriter().write(root), expected);
        QVERIFY(XmlDocumentWriter({"Verein", "Tag"})
                    .write(root)
                    .contains("<Geb Verein=\"&quot;A&quot;&amp;B\" Tag=\"1\" Monat=\"3\"/>"));

        QDomDocument reread;
        QVERIFY(XmlDocumentReader::load(expected.toUtf8(), reread));
        QCOMPARE(XmlDocumentReader::text("Name", reread), QString("R&V <Nord>"));
        QCOMPARE(XmlDocumentReader::text("Ausrichter", reread), QString("  "));
        QCOMPARE(XmlDocumentReader::getNode("Geb", reread).attribute("Verein"), QString("\"A\"&B"));
    }

    void brokenTextKeepsWhatWasRead()
    {
        QDomDocument document;
        XmlDocumentReader::SyntaxError error;
        QVERIFY(!XmlDocumentReader::load(QByteArray("<Meldung><A>eins</A><B>zwei</B><C>"), document,
                                         &error));
        QVERIFY(!error.text.isEmpty());
        QCOMPARE(error.line, 1);
        QCOMPARE(XmlDocumentReader::text("B", document), QString("zwei"));
    }

    void guardRefusesWhatNoFormatNeeds_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("nested to the limit") << nested(XmlGuard::maxDepth) << true;
        QTest::newRow("nested beyond the limit") << nested(XmlGuard::maxDepth + 1) << false;
        QTest::newRow("document type") << QByteArray("<!DOCTYPE Meldung><Meldung/>") << true;
        QTest::newRow("internal entity")
            << QByteArray("<!DOCTYPE Meldung [<!ENTITY e \"x\">]><Meldung>&e;</Meldung>") << false;
        QTest::newRow("broken, with many empty elements after")
            << brokenBefore(QByteArray("<Geb Tag=\"1\"/>").repeated(100)) << true;
        QTest::newRow("words of an entity declaration in a comment")
            << QByteArray("<Meldung><!-- <!ENTITY e \"x\"> --><A/></Meldung>") << true;
        QTest::newRow("internal entity, UTF-16")
            << utf16("<!DOCTYPE Meldung [<!ENTITY e \"x\">]><Meldung>&e;</Meldung>") << false;
        QTest::newRow("nested beyond the limit, UTF-16")
            << utf16(QString::fromLatin1(nested(XmlGuard::maxDepth + 1))) << false;
        QTest::newRow("broken, nested deep after")
            << brokenBefore(QByteArray("<a x=\"/>\">").repeated(100)) << false;
        QTest::newRow("broken, end tags hidden in instructions")
            << brokenBefore(QByteArray("<a><?p </a>?>").repeated(100)) << false;
        QTest::newRow("broken, nested in comments")
            << brokenBefore("<!--" + QByteArray("<a>").repeated(100) + "-->") << true;
        QTest::newRow("broken, with an entity after")
            << brokenBefore("<!DOCTYPE M [<!ENTITY e \"x\">]>") << false;
    }

    void guardRefusesWhatNoFormatNeeds()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, accepted);
        QCOMPARE(XmlGuard::accepts(xml), accepted);
        QDomDocument document;
        XmlDocumentReader::SyntaxError error;
        const bool read = XmlDocumentReader::load(xml, document, &error);
        // A refused text is not parsed: no tree, and no syntax error to report.
        QCOMPARE(document.documentElement().isNull(), !accepted);
        if (!accepted)
            QVERIFY(read && error.text.isEmpty());
    }

    void lookupWalksDeepTreesWithoutRecursion()
    {
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(QByteArray("<Meldung/>"), document));
        QDomNode parent = document.documentElement();
        for (int level = 0; level < 5000; ++level)
            parent = parent.appendChild(document.createElement("a"));
        parent.appendChild(document.createElement("Verein"));
        QDomElement found;
        QDomElement missing;
        // A small stack, which a recursive walk of this tree would overflow.
        std::unique_ptr<QThread> lookup(QThread::create([&] {
            found = XmlDocumentReader::getNode("Verein", document);
            missing = XmlDocumentReader::getNode("Name", document);
        }));
        lookup->setStackSize(128 * 1024);
        lookup->start();
        QVERIFY(lookup->wait(10000));
        QCOMPARE(found.tagName(), QString("Verein"));
        QVERIFY(missing.isNull());
    }

    void lookupTakesDirectChildrenFirst()
    {
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(
            QByteArray("<Meldung><Starter><Verein>tief</Verein></Starter><Verein>direkt</Verein>"
                       "<verein>klein</verein></Meldung>"),
            document));
        const QDomElement root = document.documentElement();
        QCOMPARE(XmlDocumentReader::text("Verein", root), QString("direkt"));
        QCOMPARE(XmlDocumentReader::text("Verein", document), QString("direkt"));
        QCOMPARE(XmlDocumentReader::text("Verein", root.firstChildElement()), QString("tief"));
        QVERIFY(XmlDocumentReader::getNode("Verein", QDomNode()).isNull());
        QVERIFY(XmlDocumentReader::getNode("VEREIN", root).isNull());
    }
};

QTEST_MAIN(TestXmlDocument)
#include "tst_XmlDocument.moc"
