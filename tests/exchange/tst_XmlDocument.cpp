#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlDocumentWriter.h"

#include <QTest>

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
