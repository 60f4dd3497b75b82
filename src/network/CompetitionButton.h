#pragma once

#include "network/HttpCompetition.h"

#include <QToolButton>

// The "OK" button beside one calendar entry; it carries the entry.
class CompetitionButton : public QToolButton
{
    Q_OBJECT

public:
    CompetitionButton(const HttpCompetition& competition, QWidget* parent);

    const HttpCompetition& competition() const { return m_competition; }

private:
    HttpCompetition m_competition;
};
