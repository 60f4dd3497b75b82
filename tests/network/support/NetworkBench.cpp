#include "support/NetworkBench.h"

#include "network/HttpEngine.h"

#include <QCoreApplication>
#include <QSettings>

NetworkBench::NetworkBench(int tries)
{
    QCoreApplication::setOrganizationName("Tarv_Tolme");
    QCoreApplication::setApplicationName("Tarv2008");
    QCoreApplication::setApplicationVersion("4.4.6");
    QSettings().clear();
    m_server.useForAllAddresses();
    HttpEngine::instance()->setMaxRetries(tries);
}

NetworkBench::~NetworkBench()
{
    HttpEngine::instance()->quit();
}
