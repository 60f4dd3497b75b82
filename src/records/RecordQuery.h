#pragma once

// Older name of the query builder; new code uses OrvoQuery of
// "storage/OrvoQuery.h".
#include "storage/OrvoQuery.h"

using RecordQuery = OrvoQuery;
