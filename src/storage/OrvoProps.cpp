/*
 * Keeps settings as key/value text rows of one table in the bound database, through a process-wide
 * object that instance() makes on first use. Single reads go through getText, which getInt,
 * getBool, getImage and the typed static accessors build on; each gives its default when no
 * database is bound or no row holds the key. Writes go through writeSetting, which looks for the
 * key first and then deletes, updates or inserts inside a numbered savepoint opened by
 * runTransaction. That savepoint keeps the database's error text in failure for notStoredText.
 * Pictures are stored as base64 PNG and read back through OrvoPicture::decode, and the name format
 * is also held statically, with nameFormatChanged emitted when it changes.
 */
#include "storage/OrvoProps.h"

#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/OrvoTransaction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>

namespace {
const char* const tableName = "OrvoProps";
// The value column holds at most 1024 bytes; one is kept free as in a C text.
const int maxValueBytes = 1023;

const char* const keyNameFormat = "NAMEFORMAT";
const char* const keyDezimalTrenner = "DEZIMALSEPARATION";
const char* const keyDefaultClub = "DEFAULT_CLUB";
const char* const keyHeaderLayout = "HEADER_LAYOUT";
const char* const keyHeaderContent = "HEADER_CONTENT";
const char* const keyBannerLayout = "BANNER_LAYOUT";
const char* const keyMaxHeaderHeight = "HEADER_MAX_HEIGHT";

// One key per discipline, its number written in decimal: discipline 2 gives "STARTGEMEINSCHAFT_2".
QString startgemeinschaftKey(DISZIPLINART diszi)
{
    return QString::asprintf("STARTGEMEINSCHAFT_%d", diszi);
}

// The picture is written as PNG into memory, then base64 as Latin-1 text so that it fits a text
// column; base64 takes four characters for every three bytes.
QString pngBase64(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}
} // namespace

OrvoProps* OrvoProps::m_object = nullptr;
OrvoProps::NameFormat_t OrvoProps::m_nameFormat = OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST;

// Each new object becomes the singleton, replacing any earlier one in m_object.
OrvoProps::OrvoProps(QObject* parent) : QObject(parent)
{
    m_object = this;
}

OrvoProps::~OrvoProps()
{
    // Only the current singleton clears m_object, so destroying a replaced object leaves the newer
    // one reachable.
    if (m_object == this)
        m_object = nullptr;
}

OrvoProps* OrvoProps::instance()
{
    // The object made here has no parent; its constructor stores it in m_object, which is what is
    // returned.
    if (!m_object)
        new OrvoProps();
    return m_object;
}

void OrvoProps::setDatabase(OrvoDB* database)
{
    db = database;
    // The table is made as soon as a database is bound, so that the reads and writes after it find
    // it.
    createTable();
}

void OrvoProps::createTable()
{
    // The value column's 1024 matches maxValueBytes plus the byte kept free.
    if (db && !db->hasTable(tableName))
        db->sql(QString::asprintf("CREATE TABLE %s ( key VARCHAR(64), value VARCHAR(1024));",
                                  tableName));
}

QString OrvoProps::getText(const QString& key, const char* defaultValue, bool* found)
{
    if (found)
        *found = false;
    resultList result;
    // The key is bound rather than pasted into the statement. The first row wins where a key has
    // several, and an unbound store, an empty key, a failed query or no row all give the default
    // with found left false.
    if (db && !key.isEmpty() &&
        db->query(QString::asprintf("SELECT value FROM %s WHERE key = ?;", tableName), {key},
                  result) &&
        !result.rows.isEmpty()) {
        if (found)
            *found = true;
        return result.rows.first().value(0);
    }
    return fromCString(defaultValue);
}

QHash<QString, QString> OrvoProps::getTextsStartingWith(const QString& prefix)
{
    QHash<QString, QString> texts;
    resultList result;
    // substr(key, 1, n) compares the first n characters: the prefix "HEADER_LOGO_" (12 characters)
    // matches "HEADER_LOGO_0" and "HEADER_LOGO_1".
    if (!db || prefix.isEmpty() ||
        !db->query(
            QString::asprintf("SELECT key, value FROM %s WHERE substr(key, 1, ?) = ?;", tableName),
            {prefix.size(), prefix}, result))
        return texts;
    for (const QStringList& row : qAsConst(result.rows)) {
        // A key of several rows keeps the value of the first row read.
        if (!texts.contains(row.value(0)))
            texts.insert(row.value(0), row.value(1));
    }
    return texts;
}

int OrvoProps::getInt(const QString& key, int defaultValue, bool* found)
{
    bool present = false;
    const QString text = getText(key, nullptr, &present);
    if (found)
        *found = present;
    // A key that is present with an empty text still gives the default.
    return present && !text.isEmpty() ? atoi(text) : defaultValue;
}

bool OrvoProps::getBool(const QString& key, bool defaultValue, bool* found)
{
    // Only a stored 1 reads as true: "2" reads false, and a default of true becomes 1.
    return getInt(key, defaultValue ? 1 : 0, found) == 1;
}

bool OrvoProps::setText(const QString& key, const char* value)
{
    // A null pointer removes the key rather than storing an empty text.
    if (!value)
        return writeSetting(key, REMOVE_ROWS);
    return setText(key, fromCString(value));
}

bool OrvoProps::setText(const QString& key, const QString& value)
{
    // The value is cut to maxValueBytes bytes of UTF-8 before it is stored.
    return writeSetting(key, STORE_VALUE, QString::fromUtf8(toUtf8Cut(value, maxValueBytes)));
}

bool OrvoProps::setInt(const QString& key, int value)
{
    return setText(key, QString::number(value));
}

bool OrvoProps::setImage(const QString& key, const QImage& image)
{
    return writeSetting(key, STORE_VALUE, pngBase64(image));
}

QImage OrvoProps::getImage(const QString& key, bool* found)
{
    bool present = false;
    const QString text = getText(key, nullptr, &present);
    if (found)
        *found = present;
    if (!present)
        return QImage();
    // A value that is present but holds no decodable or sane picture gives a null image, with
    // found still true.
    return OrvoPicture::decode(QByteArray::fromBase64(text.toLatin1()));
}

QString OrvoProps::notStoredText(const QString& setting) const
{
    // The database's reason is rich text already.
    return tr("Die Einstellung <b>%1</b> konnte nicht gespeichert werden!<br><br>%2")
        .arg(asRichText(setting), failure);
}

bool OrvoProps::toldIfNotStored(bool stored, const QString& setting)
{
    // Only failed writes are shown; the result is passed on so that callers can return it
    // directly.
    if (!stored)
        displayError(instance()->notStoredText(setting));
    return stored;
}

bool OrvoProps::hasKey(const QString& key)
{
    bool found = false;
    getText(key, nullptr, &found);
    return found;
}

bool OrvoProps::writeSetting(const QString& key, RowChange change, const QString& value)
{
    failure.clear();
    if (!db || key.isEmpty())
        return false;
    // Checking for the key decides between UPDATE and INSERT, so a key written here keeps one row;
    // removing an absent key counts as done.
    const bool present = hasKey(key);
    if (change == REMOVE_ROWS) {
        if (!present)
            return true;
        return runTransaction(QString::asprintf("DELETE FROM %s WHERE key = ?;", tableName), {key});
    }
    // A null text would be bound as NULL; an empty setting is an empty text.
    const QString text = value.isNull() ? QStringLiteral("") : value;
    if (present)
        return runTransaction(
            QString::asprintf("UPDATE %s SET value = ? WHERE key = ?;", tableName), {text, key});
    return runTransaction(
        QString::asprintf("INSERT INTO %s (key, value) VALUES (?, ?);", tableName), {key, text});
}

// Each write is a numbered savepoint, so that a setting stored while the
// caller holds a transaction of its own (an import) becomes part of it, and a
// failed write undoes only itself.
bool OrvoProps::runTransaction(const QString& statement, const SqlValues& values)
{
    // Savepoint names come from the counter, "props_0", "props_1" and so on.
    OrvoTransaction transaction(*db, QString::asprintf("props_%u", transactionCount));
    qDebug().noquote() << "SAVEPOINT " + transaction.getName() + "; " + statement;
    const bool done = transaction.begin() && db->sql(statement, values);
    // The counter rises even after a failure, so that no savepoint name is used twice.
    ++transactionCount;
    if (!done) {
        // The database's reason is taken before the rollback, whose own statement could replace
        // that text.
        failure = db->getErrorTextValue();
        qDebug().noquote() << "ROLLBACK TO " + transaction.getName() + ";";
        transaction.rollback();
        return false;
    }
    qDebug().noquote() << "RELEASE " + transaction.getName() + ";";
    if (transaction.commit())
        return true;
    // A failed release keeps the transaction's reason rather than the database's.
    failure = transaction.failure();
    return false;
}

void OrvoProps::useNameFormat(NameFormat_t format)
{
    // An unchanged format emits nothing, so calling getNameFormat again and again sends no signal.
    if (format == m_nameFormat)
        return;
    m_nameFormat = format;
    emit instance()->nameFormatChanged(format);
}

bool OrvoProps::setNameFormat(NameFormat_t format)
{
    const bool stored = instance()->setInt(keyNameFormat, format);
    // The format is put in use even when storing it failed.
    useNameFormat(format);
    return stored;
}

OrvoProps::NameFormat_t OrvoProps::getNameFormat()
{
    // Any stored value other than 1, or none, gives first name first.
    const NameFormat_t format = instance()->getInt(keyNameFormat, 0) == 1
                                    ? NAMEFORMAT_FAMILY_NAME_FIRST
                                    : NAMEFORMAT_FIRST_NAME_FIRST;
    useNameFormat(format);
    return format;
}

bool OrvoProps::setStartgeneimschaftAllowed(DISZIPLINART diszi, bool allowed)
{
    return instance()->setInt(startgemeinschaftKey(diszi), allowed ? 1 : 0);
}

bool OrvoProps::isStartgeneimschaftAllowed(DISZIPLINART diszi)
{
    // Without a stored value, disciplines above 1 allow it; any stored value above 0 counts as
    // allowed.
    return instance()->getInt(startgemeinschaftKey(diszi), diszi > 1 ? 1 : 0) > 0;
}

bool OrvoProps::setDezimalTrenner(char separator)
{
    // A one-character C text; a separator of '\0' stores an empty text, which reads back as ','.
    const char text[2] = {separator, '\0'};
    return instance()->setText(keyDezimalTrenner, text);
}

char OrvoProps::getDezimalTrenner()
{
    const QString text = instance()->getText(keyDezimalTrenner, ",");
    return text.isEmpty() ? ',' : text.at(0).toLatin1();
}

bool OrvoProps::setDefaultClub(int clubId)
{
    return instance()->setInt(keyDefaultClub, clubId);
}

int OrvoProps::getDefaultClub()
{
    return instance()->getInt(keyDefaultClub, 0);
}

bool OrvoProps::setHeaderLayout(headerLayout_t layout)
{
    return instance()->setInt(keyHeaderLayout, layout);
}

OrvoProps::headerLayout_t OrvoProps::getHeaderLayout()
{
    return instance()->getInt(keyHeaderLayout, 0) == 1 ? HEADER_LAYOUT_1 : HEADER_LAYOUT_0;
}

bool OrvoProps::setHeaderContent(unsigned content)
{
    return instance()->setInt(keyHeaderContent, int(content));
}

unsigned OrvoProps::getHeaderContent()
{
    return unsigned(instance()->getInt(keyHeaderContent, 7));
}

QString OrvoProps::headerLogoKey(headerLogo_t logo)
{
    return QString::asprintf("HEADER_LOGO_%d", int(logo));
}

bool OrvoProps::setHeaderLogo(headerLogo_t logo, const QImage& image)
{
    return instance()->setImage(headerLogoKey(logo), image);
}

QImage OrvoProps::getHeaderLogo(headerLogo_t logo)
{
    const QString key = headerLogoKey(logo);
    QImage image = instance()->getImage(key);
    // A logo that is missing or not decodable from the settings is taken from a file beside the
    // program.
    if (!image.isNull())
        return image;
    qDebug("logo %s not present", qPrintable(key));
    const QDir programDir(QCoreApplication::applicationDirPath());
    if (logo == HEADER_LOGO_LEFT)
        image = OrvoPicture::decodeFile(programDir.filePath("logo_left.png"));
    else if (logo == HEADER_LOGO_RIGHT)
        image = OrvoPicture::decodeFile(programDir.filePath("logo_right.png"));
    // The picture found is stored, so that later reads take it from the database.
    setHeaderLogo(logo, image);
    return image;
}

bool OrvoProps::setBannerLayout(bannerLayout_t layout)
{
    return instance()->setInt(keyBannerLayout, layout);
}

OrvoProps::bannerLayout_t OrvoProps::getBannerLayout()
{
    // Without a stored value, layout 1 is used, and any value other than 0 also gives layout 1.
    return instance()->getInt(keyBannerLayout, 1) != 0 ? BANNER_LAYOUT_1 : BANNER_LAYOUT_0;
}

bool OrvoProps::setMaxHeaderHeight(int height)
{
    return instance()->setInt(keyMaxHeaderHeight, height);
}

int OrvoProps::getMaxHeaderHeight()
{
    return instance()->getInt(keyMaxHeaderHeight, 64);
}
