#pragma once

// The rows of a test of how many clubs a file may bring: "clubs", the
// number the file brings (AddressImport::maxClubs, and one more), and
// "message", what the reader then says (nothing when it takes them all).
class ClubLimitRows
{
public:
    static void add();
};
