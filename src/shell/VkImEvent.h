#pragma once

#include <QEvent>
#include <QString>

// The message the program gives the virtual keyboard's input method: 1000
// when touch mode starts, 1001 with the code of a newly chosen language.
class VkImEvent : public QEvent
{
public:
    enum Kind
    {
        TouchStarted = 1000,
        LanguageChanged = 1001
    };

    VkImEvent(Kind kind, const QString& language);

    QString language() const { return m_language; }

private:
    QString m_language;
};
