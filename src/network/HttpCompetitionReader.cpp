/*
 * Keeps from a reader's result only the entries inside the requested dates and hands them on,
 * after telling the user that the result may be incomplete, unless the user has declined such
 * notices.
 */
#include "network/HttpCompetitionReader.h"

#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

HttpCompetitionReader::HttpCompetitionReader(QObject* parent) : QObject(parent) {}

// An undated entry is dropped when a start date is set, but kept when only an end date is set;
// both bounds count as inside.
bool HttpCompetitionReader::inRequestedTime(const HttpCompetition& competition) const
{
    if (m_from.isValid() && (!competition.date.isValid() || competition.date < m_from))
        return false;
    return !(m_until.isValid() && competition.date.isValid() && competition.date > m_until);
}

void HttpCompetitionReader::filterAndEmit(const QList<HttpCompetition>& competitions)
{
    if (m_incomplete && !m_doNotInformAgain) {
        OrvoMessageBox::Options options;
        options.checkBoxText = tr("nicht erneut informieren.");
        OrvoMessageBox::askWithOptions(
            nullptr, QMessageBox::Information, "CompetitionReader",
            tr("Es konnten nicht alle Daten von <b>%1</b> gelesen werden.")
                .arg(asRichText(providerName())),
            options, QMessageBox::Ok, QMessageBox::Ok);
        // Ticking the box silences this notice for as long as this reader exists.
        m_doNotInformAgain = options.checked;
    }
    QList<HttpCompetition> kept;
    for (const HttpCompetition& competition : competitions) {
        if (inRequestedTime(competition))
            kept << competition;
    }
    emit competitionsReceived(kept);
}
