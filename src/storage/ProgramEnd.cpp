#include "storage/ProgramEnd.h"

bool ProgramEnd::asked = false;
