#pragma once

#include "network/FailedReply.h"

// The answer to every request while internet access is switched off.
class InvalidReply : public FailedReply
{
    Q_OBJECT

public:
    explicit InvalidReply(const QUrl& url, QObject* parent = nullptr);
};
