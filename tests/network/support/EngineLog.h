#pragma once

#include <QStringList>

// Records the program's debug log while it lives, and notes every address in
// it that points anywhere but 127.0.0.1: the network tests must never send a
// request off this machine.
class EngineLog
{
public:
    EngineLog();
    ~EngineLog();

    QStringList lines() const { return m_lines; }
    bool contains(const QString& text) const;
    void clear() { m_lines.clear(); }
    QStringList offHostAddresses() const { return m_offHost; }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QStringList m_lines;
    QStringList m_offHost;
    QtMessageHandler m_previous;
    static EngineLog* m_current;
};
