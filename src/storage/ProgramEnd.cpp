#include "storage/ProgramEnd.h"

std::atomic<bool> ProgramEnd::asked{false};
std::atomic<unsigned> ProgramEnd::asks{0};
