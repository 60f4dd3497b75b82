#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstring>

// Bytes read as a stream, whose size is known only once it is read.
class StreamedBytes : public QIODevice
{
public:
    explicit StreamedBytes(const QByteArray& bytes) : bytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        size = qMin(size, bytes.size() - at);
        std::memcpy(data, bytes.constData() + at, size_t(size));
        at += size;
        return size;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes;
    qint64 at = 0;
};
