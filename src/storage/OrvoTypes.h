#pragma once

// Discipline kind: 1 to 7, 0 = none; stored as the characters '1' to '7'.
typedef int DISZIPLINART;
// Age class: 1 (youngest) to 7 (elite), 0 = none; stored as '1' to '7'.
typedef int AK;
// Gender: 1 male ('m'), 2 female ('w'), 0 unknown; 3 reports a mixed team.
typedef int GESCHLECHT;
// Row id of a record; below 1 means "not stored yet".
typedef int ID;
