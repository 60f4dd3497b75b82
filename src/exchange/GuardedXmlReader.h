#pragma once

#include "exchange/GuardedXmlHandler.h"

#include <QXmlSimpleReader>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// The XML parser for texts from outside: a QXmlSimpleReader whose parse
// stops at markup GuardedXmlHandler refuses. Whatever handlers a tree
// builder sets are put behind the guard, so the refusal happens in the
// same pass that builds the tree.
class GuardedXmlReader : public QXmlSimpleReader
{
public:
    GuardedXmlReader();

    void setContentHandler(QXmlContentHandler* handler) override;
    QXmlContentHandler* contentHandler() const override;
    void setLexicalHandler(QXmlLexicalHandler* handler) override;
    QXmlLexicalHandler* lexicalHandler() const override;

    // True when the last parse stopped at refused markup; what it built
    // before is no part of any file the program reads.
    bool refused() const { return guard.refused(); }

private:
    GuardedXmlHandler guard;
};

QT_WARNING_POP
