#include "network/NetworkSettings.h"

#include <QSettings>

namespace {
// The build decides the host; its default is a reserved name that never
// resolves, so that a build without a configured host reaches nobody.
QString defaultServer()
{
    return QStringLiteral("https://" TARV_WEB_HOST "/");
}
} // namespace

QString NetworkSettings::address(const char* key, const QString& path)
{
    return QSettings().value(key, defaultServer() + path).toString();
}

QString NetworkSettings::calendarQueryUrl()
{
    return address("calendarQueryURL", "calendarquery.php");
}

QString NetworkSettings::portalName()
{
    return QSettings().value("portalName", "Tarv-Portal").toString();
}

QString NetworkSettings::olderPortalName()
{
    return QSettings().value("olderPortalName", "pardix").toString();
}

QString NetworkSettings::versionUrl()
{
    return address("versionURL", "packageVersion.php");
}

QString NetworkSettings::releaseNewsUrl()
{
    return address("releaseNewsURL", "releaseNews.php");
}

QString NetworkSettings::newsPageUrl()
{
    return address("newsPageURL", "tarv.php");
}

QString NetworkSettings::downloadUrl()
{
    return address("downloadURL", "download.php?file=");
}

QString NetworkSettings::updateBaseUrl()
{
    return address("updateBaseURL", "ARCHIVE/");
}

QString NetworkSettings::reglementBaseUrl()
{
    return address("reglementBaseURL", "reglement/");
}
