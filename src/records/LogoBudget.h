#pragma once

// The pictures one reading of a table may decode for the logos it reads.
// Each decode is charged before it runs, as the most work the decoder's
// limits let one picture take, whether it then decodes or not; once the
// budget is spent the logos left are read without a picture.
class LogoBudget
{
public:
    explicit LogoBudget(int decodes);

    // Takes one decode; false when none is left.
    bool charge();

private:
    int left;
};
