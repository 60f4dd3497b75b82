#pragma once

// Pen widths in device pixels of a table cell's four sides; 0 leaves a side
// open. A record with any negative width stands for the table's default border.
struct OrvoTableBorder
{
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;

    OrvoTableBorder() = default;
    OrvoTableBorder(int left, int top, int right, int bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }

    bool isDefault() const { return left < 0 || top < 0 || right < 0 || bottom < 0; }
};
