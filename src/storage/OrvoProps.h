#pragma once

#include "storage/OrvoDB.h"
#include "storage/OrvoTypes.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

// The settings that belong to the data rather than to the machine: key/value
// rows of the table "OrvoProps" inside the database the store is bound to, so
// that switching the registration database switches these settings with it.
// A process-wide singleton; unbound, every read gives its default and every
// write fails.
class OrvoProps : public QObject
{
    Q_OBJECT

public:
    enum NameFormat_t
    {
        NAMEFORMAT_FIRST_NAME_FIRST = 0,
        NAMEFORMAT_FAMILY_NAME_FIRST = 1
    };
    enum headerLayout_t
    {
        HEADER_LAYOUT_0 = 0,
        HEADER_LAYOUT_1 = 1
    };
    enum headerLogo_t
    {
        HEADER_LOGO_LEFT = 0,
        HEADER_LOGO_RIGHT = 1
    };
    enum bannerLayout_t
    {
        BANNER_LAYOUT_0 = 0,
        BANNER_LAYOUT_1 = 1
    };

    explicit OrvoProps(QObject* parent = nullptr);
    ~OrvoProps() override;

    static OrvoProps* instance();

    void setDatabase(OrvoDB* database);
    // The database the settings are bound to, or null.
    OrvoDB* database() const { return db; }
    void createTable();

    QString getText(const QString& key, const char* defaultValue = nullptr, bool* found = nullptr);
    int getInt(const QString& key, int defaultValue = 0, bool* found = nullptr);
    bool getBool(const QString& key, bool defaultValue = false, bool* found = nullptr);
    // Every key that begins with the prefix with its value (the first row's
    // where a key has several), read at once.
    QHash<QString, QString> getTextsStartingWith(const QString& prefix);
    // A null value deletes the key's rows.
    bool setText(const QString& key, const char* value);
    bool setText(const QString& key, const QString& value);
    bool setInt(const QString& key, int value);
    bool setImage(const QString& key, const QImage& image);
    QImage getImage(const QString& key, bool* found = nullptr);
    // Why the last write of a setting that failed did not happen, in German
    // rich text naming the setting, with the database's reason as it was
    // given then.
    QString notStoredText(const QString& setting) const;
    // A write of a setting the user asked for: a refused one is told in a
    // box naming the setting as the user knows it (plain text, such as its
    // menu entry) and saying why. Gives the write's result.
    static bool toldIfNotStored(bool stored, const QString& setting);

    static bool setNameFormat(NameFormat_t format);
    static NameFormat_t getNameFormat();
    // The name format last read or written; the person records display names
    // in this order and follow nameFormatChanged.
    static NameFormat_t currentNameFormat() { return m_nameFormat; }

    static bool setStartgeneimschaftAllowed(DISZIPLINART diszi, bool allowed);
    static bool isStartgeneimschaftAllowed(DISZIPLINART diszi);
    static bool setDezimalTrenner(char separator);
    static char getDezimalTrenner();
    static bool setDefaultClub(int clubId);
    static int getDefaultClub();
    static bool setHeaderLayout(headerLayout_t layout);
    static headerLayout_t getHeaderLayout();
    static bool setHeaderContent(unsigned content);
    static unsigned getHeaderContent();
    static bool setHeaderLogo(headerLogo_t logo, const QImage& image);
    static QImage getHeaderLogo(headerLogo_t logo);
    static bool setBannerLayout(bannerLayout_t layout);
    static bannerLayout_t getBannerLayout();
    static bool setMaxHeaderHeight(int height);
    static int getMaxHeaderHeight();

signals:
    // Emitted on the singleton whenever the name format read from or written
    // to the settings differs from the one in use.
    void nameFormatChanged(int format);

private:
    enum RowChange
    {
        REMOVE_ROWS,
        STORE_VALUE
    };

    static void useNameFormat(NameFormat_t format);
    static QString headerLogoKey(headerLogo_t logo);
    bool hasKey(const QString& key);
    bool writeSetting(const QString& key, RowChange change, const QString& value = QString());
    bool runTransaction(const QString& statement, const SqlValues& values);

    OrvoDB* db = nullptr;
    unsigned transactionCount = 0;
    // The database's reason of the last write that failed: a later statement
    // (a window reading its rows again after the rollback) sets the
    // database's own text anew.
    QString failure;

    static OrvoProps* m_object;
    static NameFormat_t m_nameFormat;
};
