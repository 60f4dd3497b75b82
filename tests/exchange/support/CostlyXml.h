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
//             instruction, text or CDATA section as long as the text may be;
//   distinct-names  elements each of a name of its own (five letters), as
//             many as the tree's budget takes (9.1 MB): the parser's table
//             of the names comes on top, refused;
//   prefixes  elements each of a namespace prefix of its own with its
//             declaration, as many as the tree's budget takes (7.7 MB): the
//             parser's table of the element and attribute names comes on
//             top, refused;
//   shared-names  1,000 elements each of a name of its own of 4,000
//             characters, all shared with the tree;
//   dense-teams  a file of exactly 16 MiB of 9,980 entries of six-person
//             teams without routines as the program's export writes them,
//             persons of names of two or three letters, but without white
//             space between elements: its tree takes more than the budget
//             (the export's own file of these entries, indented, is larger
//             than 16 MiB), refused.
class CostlyXml
{
public:
    static QList<QByteArray> kinds();
    // Whether the reader refuses the text of the kind.
    static bool refused(const QByteArray& kind);
    // Empty for another kind.
    static QByteArray text(const QByteArray& kind);
    // How many times markup of that cost to the tree fits into the tree's
    // budget beside its root element, the names shared of the root and of
    // one letter, and what else is given.
    static int fitting(qint64 bytes, qint64 beside = 0);
    // What the tree is charged for an element of a shared name and that many
    // attributes of shared names, each of a value of that length.
    static qint64 elementCost(int attributes, int valueLength);

private:
    static QByteArray longToken(const QByteArray& kind);
    static QByteArray ofNames(const QByteArray& kind);
    static QByteArray denseTeams();
};
