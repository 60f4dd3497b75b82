#include "exchange/ParserMemory.h"

#include <expat.h>

#include <cstdlib>

namespace {
// Each block starts with its size, so that a release gives back what its
// allocation took; the header keeps the block's alignment.
struct alignas(std::max_align_t) Header
{
    size_t size;
};

// Parsers run on one thread each; counting all of a thread's together
// counts more, never less.
thread_local qint64 held = 0;
thread_local qint64 mostHeld = 0;

bool fits(qint64 more)
{
    return more <= 0 || held + more <= ParserMemory::maxBytes;
}

void* startOf(Header* header, size_t size)
{
    header->size = size;
    return header + 1;
}

Header* headerOf(void* block)
{
    return static_cast<Header*>(block) - 1;
}

void count(qint64 more)
{
    held += more;
    mostHeld = qMax(mostHeld, held);
}
} // namespace

const XML_Memory_Handling_Suite* ParserMemory::suite()
{
    static const XML_Memory_Handling_Suite functions = {&allocate, &reallocate, &release};
    return &functions;
}

qint64 ParserMemory::peak()
{
    return mostHeld;
}

void ParserMemory::resetPeak()
{
    mostHeld = held;
}

void* ParserMemory::allocate(size_t size)
{
    if (!fits(qint64(size)))
        return nullptr;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!header)
        return nullptr;
    count(qint64(size));
    return startOf(header, size);
}

void* ParserMemory::reallocate(void* block, size_t size)
{
    if (!block)
        return allocate(size);
    Header* header = headerOf(block);
    const qint64 more = qint64(size) - qint64(header->size);
    if (!fits(more))
        return nullptr;
    auto* moved = static_cast<Header*>(std::realloc(header, sizeof(Header) + size));
    if (!moved)
        return nullptr;
    count(more);
    return startOf(moved, size);
}

void ParserMemory::release(void* block)
{
    if (!block)
        return;
    Header* header = headerOf(block);
    count(-qint64(header->size));
    std::free(header);
}
