/*
 * Fixes the environment's day and adds a German language folder.
 */
#include "support/LanguageFixture.h"

LanguageFixture::LanguageFixture() : environment(QDate(2026, 3, 1))
{
    folders.add("DE", "Deutsch", "01.01.2026");
}
