/*
 * Builds a message for the input method, with the kind as its event type.
 */
#include "shell/VkImEvent.h"

VkImEvent::VkImEvent(Kind kind, const QString& language)
    : QEvent(QEvent::User), m_language(language)
{
    t = QEvent::Type(kind);
}
