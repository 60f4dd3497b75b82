/*
 * Merges one text value from another record into this one and, on a conflict, can append an HTML
 * line to a caller's report. text decides the outcome, report appends only when a report is given,
 * and line turns both values into rich text.
 */
#include "records/RecordMerge.h"

#include "storage/OrvoHelpers.h"

QString RecordMerge::line(const QString& label, const QString& own, const QString& other)
{
    // The values may come from an import file; the line is rich text.
    return QStringLiteral("<b>%1</b>  %2 --> %3<br>\n")
        .arg(label, asRichText(own), asRichText(other));
}

void RecordMerge::report(QString* report, const QString& label, const QString& own,
                         const QString& other)
{
    if (report)
        report->append(line(label, own, other));
}

bool RecordMerge::text(QString& own, const QString& other, bool overwrite, const QString& label,
                       QString* report)
{
    if (other.isEmpty() || other == own)
        return false;
    // Example: with own "Bonn", other "Köln" and no overwrite, the conflict is reported, false is
    // returned and own stays "Bonn".
    if (own.isEmpty() || overwrite) {
        own = other;
        return true;
    }
    RecordMerge::report(report, label, own, other);
    return false;
}
