/*
 * Holds and checks UCI licence numbers. One static pattern of exactly length digits serves isValid
 * and UCIValidator. setLicence normalises typed text, while assignment keeps stored text as it is,
 * and checkUCI turns a failed check into a warning.
 */
#include "records/UciLicence.h"

#include "records/Athlete.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>

const QRegExp UciLicence::m_regexp(QStringLiteral("[0-9]{%1}").arg(UciLicence::length),
                                   Qt::CaseSensitive, QRegExp::RegExp);

void UciLicence::setLicence(const QString& text)
{
    // simplified first turns tabs and line breaks into single spaces, so "100 123 456 78" becomes
    // "10012345678".
    licence = text.simplified().remove(QLatin1Char(' '));
}

UciLicence& UciLicence::operator=(const QString& text)
{
    // Nothing is removed here, so a stored text with blanks stays invalid.
    licence = text;
    return *this;
}

bool UciLicence::isValid() const
{
    return isValid(licence);
}

bool UciLicence::isValid(const QString& text)
{
    return m_regexp.exactMatch(text);
}

QString UciLicence::lizense2Nation(const QString& text)
{
    // Three capitals and eight digits, checked without a shared QRegExp,
    // whose matching is not safe in the worker that reads an import's file.
    const int letters = 3;
    if (text.size() != letters + 8)
        return QString();
    // "ABC12345678" yields "ABC"; lower-case letters, another length or a digit among the first
    // three give an empty string.
    for (int at = 0; at < text.size(); ++at) {
        const ushort character = text.at(at).unicode();
        const bool fits = at < letters ? character >= 'A' && character <= 'Z'
                                       : character >= '0' && character <= '9';
        if (!fits)
            return QString();
    }
    return text.left(letters);
}

bool UciLicence::checkUCI(const Athlete& athlete, bool silent)
{
    if (athlete.licence().isValid())
        return true;
    // Silent callers get only the result, with no message box.
    if (silent)
        return false;
    OrvoMessageBox::ask(nullptr, QMessageBox::Warning, QStringLiteral("UCI-Licence"),
                        checkUCIText(athlete), QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

QString UciLicence::checkUCIText(const Athlete& athlete)
{
    return QCoreApplication::translate("UciLicence",
                                       "Für den Sportler <b>%1</b> ist nicht die <b>11-stellige "
                                       "UCI-ID</b> als Lizenz hinterlegt!<br><br>Bitte korrigieren "
                                       "Sie dies!")
        .arg(asRichText(athlete.Name()));
}
