#pragma once

#include "support/LanguageFolders.h"
#include "support/ShellFixture.h"
#include "support/TestEnvironment.h"

// A shell test in a program directory of its own with a German language
// folder whose ruleset is valid on the fixed day 1 March 2026.
class LanguageFixture : public ShellFixture
{
public:
    LanguageFixture();

    LanguageFolders folders;
    TestEnvironment environment;
};
