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
thread_local qint64 heldNow = 0;
thread_local qint64 mostHeld = 0;

bool fits(qint64 more)
{
    return more <= 0 || heldNow + more <= ParserMemory::maxBytes;
}

// What a block of that size takes of the heap: its header, glibc's word
// before it, rounded up to 16 bytes.
qint64 footprint(size_t size)
{
    const size_t taken = sizeof(Header) + size + sizeof(size_t);
    return qint64((taken + 15) & ~size_t(15));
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
    heldNow += more;
    mostHeld = qMax(mostHeld, heldNow);
}
} // namespace

const XML_Memory_Handling_Suite* ParserMemory::suite()
{
    static const XML_Memory_Handling_Suite functions = {&allocate, &reallocate, &release};
    return &functions;
}

qint64 ParserMemory::held()
{
    return heldNow;
}

qint64 ParserMemory::peak()
{
    return mostHeld;
}

void ParserMemory::resetPeak()
{
    mostHeld = heldNow;
}

void* ParserMemory::allocate(size_t size)
{
    if (!fits(footprint(size)))
        return nullptr;
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!header)
        return nullptr;
    count(footprint(size));
    return startOf(header, size);
}

void* ParserMemory::reallocate(void* block, size_t size)
{
    if (!block)
        return allocate(size);
    Header* header = headerOf(block);
    const qint64 more = footprint(size) - footprint(header->size);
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
    count(-footprint(header->size));
    std::free(header);
}
