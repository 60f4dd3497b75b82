#pragma once

#include <QDomElement>
#include <QString>
#include <QStringList>

// Writes a DOM tree as text the same way on every run: one blank of indent
// per level, each element on its own line, an element holding only text on
// one line with it, an element without text or children as an empty-element
// tag, and attributes in a fixed order (the names given first, in their
// order, then the others by name).
class XmlDocumentWriter
{
public:
    explicit XmlDocumentWriter(const QStringList& attributeOrder = QStringList());

    QString write(const QDomElement& root) const;

    static QString escapeText(const QString& text);
    static QString escapeAttribute(const QString& text);

private:
    void writeElement(QString& out, const QDomElement& element, int level) const;
    QString startTag(const QDomElement& element) const;
    QStringList orderedAttributes(const QDomElement& element) const;

    QStringList attributeOrder;
};
