#pragma once

#include "exchange/GuardedXmlHandler.h"

#include <QXmlSimpleReader>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

class QXmlInputSource;

// The XML parser for texts from outside: a QXmlSimpleReader whose parse
// stops at markup GuardedXmlHandler refuses. Whatever handlers a tree
// builder sets are put behind the guard, so the refusal happens in the
// same pass that builds the tree.
//
// Namespaces are not processed: names keep their prefixes, and the parser
// hands on every attribute as written. Processing them would let a small
// text make the parser copy its table of prefixes at every element.
// White space between elements is handed on as text.
class GuardedXmlReader : public QXmlSimpleReader
{
public:
    GuardedXmlReader();

    void setContentHandler(QXmlContentHandler* handler) override;
    QXmlContentHandler* contentHandler() const override;
    void setLexicalHandler(QXmlLexicalHandler* handler) override;
    QXmlLexicalHandler* lexicalHandler() const override;

    // Why the last parse was stopped; what it handed on before is no part
    // of any file the program reads.
    XmlRefusal refusal() const { return guard.refusal(); }

    // Gives the source the bytes of a text. Qt's XML input hands the
    // byte-order mark of a UTF-16 or UTF-32 text to the parser as a
    // character, which the parser refuses at once, so such a text is decoded
    // as its mark tells and the parser is given what follows the mark.
    static void setText(QXmlInputSource& source, const QByteArray& bytes);

private:
    GuardedXmlHandler guard;
};

QT_WARNING_POP
