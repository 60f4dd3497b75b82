#pragma once

#include "storage/OrvoTypes.h"

#include <QByteArray>
#include <QDate>
#include <QMessageBox>
#include <QString>

#include <ctime>

AK char2ak(char c);
AK string2ak(const QString& text);
char ak2char(AK ak);
GESCHLECHT char2m_w(char c);
char m_w2char(GESCHLECHT g);
GESCHLECHT string2gender(const QString& text);
DISZIPLINART string2disci(const QString& text);
DISZIPLINART char2diszi(char c);
char diszi2char(DISZIPLINART d);
int ubung2diszi(const char* figureNumber);
int ubung2diszi(const QString& figureNumber);
int combineID(DISZIPLINART d, GESCHLECHT g, AK ak);
bool uncombineID(DISZIPLINART& d, GESCHLECHT& g, AK& ak, int id);

int stringToPunkte(const char* text);
int stringToPunkte(const QString& text);
QString punkteToString(int hundredths);
// With this decimal separator instead of the one of the settings.
QString punkteToString(int hundredths, char separator);
QString punkteToString(double points);
QString timeToString(int seconds);

char* cleanString(char* text);
QString cleanString(const QString& text);
// The text without any of the characters listed, in one pass: Qt 5's
// QString::remove(QRegExp) copies the whole text again for every 2,047
// matches, so that a text mostly of matches cost its length squared.
QString withoutCharacters(const QString& text, const QString& characters);
// The characters withoutCharacters visited in this run, for tests that show
// it visits each character of a text once.
qint64 withoutCharactersVisits();
// The text in the one case that a comparison ignoring case sees, character
// by character: two texts are equal so exactly when these are.
QString foldedCase(const QString& text);
// The characters of the text, a surrogate pair (a character beyond the basic
// plane) counting one, as a reader counts them.
int characterCount(const QString& text);
// The first count characters of the text, never ending in half a pair.
QString leftCharacters(const QString& text, int count);
QString cleanQString(const char* text);
QString& fromCString(QString& target, const char* text, int length = -1);
// The same decoding into a new text.
QString fromCString(const char* text, int length = -1);
char* toCString(char* buffer, const QString& text, int size);
// The UTF-8 bytes of the text, at most maxBytes of them, never splitting a character.
QByteArray toUtf8Cut(const QString& text, int maxBytes);
int atoi(const QString& text);
// The leading number of the text as 64 bits (seconds since 1970 reach beyond
// 32 bits); text after it is ignored, a text without one gives 0, a number
// beyond the range gives the nearest end of it.
qint64 atoi64(const QString& text);
void FileExtention(QString& name, const QString& extension);

// The blob text of the bytes: their length and zlib stream in base64, as
// Latin-1 bytes; writeBlob gives it as a string.
QByteArray blobText(const QByteArray& data);
QString writeBlob(const QByteArray& data);
// The bytes of a blob text; a blob that claims to unpack to more than the
// cap (16 MB unless given) is taken for damaged and gives none, unpacked.
QByteArray readBlob(const QString& text, quint32 cap = 16u * 1024u * 1024u);

QDate stringToDate(const char* text);
time_t stringToTime_t(const char* text);
time_t stringToTime_t(const QString& text);
time_t toTime_t(const QDate& date);
QDate fromTime_t(time_t t);

void displayError(const QString& text, QMessageBox::Icon icon = QMessageBox::Critical);
// Outside text (a name, a file name, a library's message) as rich text that
// the user reads as it was written: markup characters escaped, line breaks
// as <br>, and runs of blanks, tabs and blanks at either end kept.
QString asRichText(const QString& outside);
QString nation2Language(const QString& nation);
