#pragma once

#include <QByteArray>
#include <QList>

// Registration texts (root "Meldung") as costly as the XML reader's caps
// allow, for the tests and bench_hostile:
//   wide      elements of as many attributes as allowed, as many as the
//             tree's budget allows;
//   deep      the same nested as deep as allowed, element by element;
//   empty     as many empty elements as the tree's budget allows;
//   over      one percent more empty elements than the tree's budget allows,
//             the only one refused;
//   token-name, token-value, token-comment, token-instruction, token-text,
//   token-section  one element name, attribute value, comment, processing
//             instruction, text or CDATA section as long as the text may be.
class CostlyXml
{
public:
    static QList<QByteArray> kinds();
    // Empty for another kind.
    static QByteArray text(const QByteArray& kind);
    // How many times markup of that cost to the tree fits into the tree's
    // budget beside its root element.
    static int fitting(qint64 bytes);
    // What the tree is charged for an element of a shared name and that many
    // attributes of shared names, each of a value of that length.
    static qint64 elementCost(int attributes, int valueLength);

private:
    static QByteArray longToken(const QByteArray& kind);
};
