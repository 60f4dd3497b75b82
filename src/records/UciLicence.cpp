#include "records/UciLicence.h"

#include "records/Athlete.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>

const QRegExp UciLicence::m_regexp(QStringLiteral("[0-9]{%1}").arg(UciLicence::length),
                                   Qt::CaseSensitive, QRegExp::RegExp);

void UciLicence::setLicence(const QString& text)
{
    licence = text.simplified().remove(QLatin1Char(' '));
}

UciLicence& UciLicence::operator=(const QString& text)
{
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
    static const QRegExp oldForm(QStringLiteral("[A-Z]{3}[0-9]{8}"), Qt::CaseSensitive,
                                 QRegExp::RegExp);
    if (!oldForm.exactMatch(text))
        return QString();
    return text.left(3);
}

bool UciLicence::checkUCI(const Athlete& athlete, bool silent)
{
    if (athlete.licence().isValid())
        return true;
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
