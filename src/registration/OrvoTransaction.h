#pragma once

// Older place of the savepoint helper; new code includes
// "storage/OrvoTransaction.h".
#include "storage/OrvoTransaction.h"
