/*
 * Captures every Qt log message while an EngineLog lives. The constructor makes the instance the
 * single current log and installs the static handler; the destructor restores the earlier handler
 * and clears the current log. Each message is appended to the lines, recorded again once for each
 * address in it whose host is not the local test address, and then passed on to the earlier
 * handler.
 */
#include "support/EngineLog.h"

#include <QRegularExpression>

EngineLog* EngineLog::m_current = nullptr;

EngineLog::EngineLog()
{
    m_current = this;
    // The earlier handler is kept so messages still reach it, and so the destructor can put it
    // back.
    m_previous = qInstallMessageHandler(&EngineLog::handler);
}

EngineLog::~EngineLog()
{
    qInstallMessageHandler(m_previous);
    m_current = nullptr;
}

bool EngineLog::contains(const QString& text) const
{
    for (const QString& line : m_lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void EngineLog::handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    static const QRegularExpression address("[a-zA-Z][a-zA-Z0-9+.-]*://([^/\\s:\"'?#]*)");
    if (EngineLog* log = m_current) {
        log->m_lines << text;
        auto matches = address.globalMatch(text);
        while (matches.hasNext()) {
            const QString host = matches.next().captured(1);
            if (!host.isEmpty() && host != "127.0.0.1")
                log->m_offHost << text;
        }
        if (log->m_previous)
            log->m_previous(type, context, text);
    }
}
