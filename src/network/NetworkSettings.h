#pragma once

#include <QString>

// The addresses of the maker's web services and the portal names, read from
// the platform settings store each time they are needed, so that a user (or a
// test) can point the program at another server. Every default uses https on
// the host this build was configured with.
class NetworkSettings
{
public:
    static QString calendarQueryUrl();
    static QString portalName();
    static QString olderPortalName();
    static QString versionUrl();
    static QString releaseNewsUrl();
    static QString newsPageUrl();
    static QString downloadUrl();
    static QString updateBaseUrl();
    // The online ruleset pages and files, fetched where the language folder
    // lacks a linked file.
    static QString reglementBaseUrl();

private:
    static QString address(const char* key, const QString& path);
};
