#include "storage/ProgramEnd.h"

std::atomic<bool> ProgramEnd::asked{false};
