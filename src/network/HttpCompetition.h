#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>

// One entry of an online competition calendar.
struct HttpCompetition
{
    QDate date; // invalid when the calendar gave none or a malformed one
    QString name;
    QString place;
    QString nation; // three letters; "INT" for international competitions
    QString url;    // the competition's web page; may be empty
};

Q_DECLARE_METATYPE(HttpCompetition)
