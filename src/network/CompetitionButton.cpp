/*
 * Builds the button and keeps its own copy of the calendar entry.
 */
#include "network/CompetitionButton.h"

CompetitionButton::CompetitionButton(const HttpCompetition& competition, QWidget* parent)
    : QToolButton(parent), m_competition(competition)
{
}
