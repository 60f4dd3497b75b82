#pragma once

#include <QByteArray>
#include <QList>

// Registration texts (root "Meldung") as costly as the XML reader's caps
// allow, for the tests and bench_hostile:
//   wide      elements of as many attributes as allowed, as many as the node
//             budget allows;
//   deep      the same nested as deep as allowed, element by element;
//   empty     as many empty elements as the node budget allows;
//   over      one percent more empty elements than the node budget allows,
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
    // How many times markup fits into the node budget beside its root
    // element, given what it costs: its nodes, and the characters of its
    // names.
    static int fitting(int nodes, int characters);

private:
    static QByteArray longToken(const QByteArray& kind);
};
