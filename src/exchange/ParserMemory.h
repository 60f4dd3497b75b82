#pragma once

#include <QtGlobal>

#include <expat.h>

// The memory the XML parser takes for itself, counted as it allocates it and
// bounded: the text it holds of a token that a piece left unfinished, the
// names and values of all attributes of the tag it reads, which it gathers
// before it hands the tag on, and its table of every element and attribute
// name the text uses, which it keeps to the end of the parse. A start tag of
// a million attributes took more than a hundred MB of it, a million names of
// their own about a hundred. An allocation beyond the bound fails, and the
// parser stops with its error for memory, which the reader turns into a
// refusal. Each block is counted as what it takes of the heap, the
// allocator's own word and rounding included: the table is made of millions
// of small blocks.
class ParserMemory
{
public:
    // A real file keeps the parser at a few MB: its pieces are 1 MB and its
    // tokens short. The longest token a text may hold (16 MB) takes 34 MB as
    // an attribute value and 67 MB as an element name, kept both in the
    // growing buffer and among the names; a tag of a million attributes
    // (12 MB of text) would take about 130 MB.
    static const qint64 maxBytes = 80 * 1024 * 1024;

    // The allocation functions to create a parser with.
    static const XML_Memory_Handling_Suite* suite();
    // What the parsers of this thread hold now.
    static qint64 held();
    // The most the parsers of this thread have held at once since the last
    // call of resetPeak.
    static qint64 peak();
    static void resetPeak();

private:
    static void* allocate(size_t size);
    static void* reallocate(void* block, size_t size);
    static void release(void* block);
};
