#pragma once

// How closely two judgements of one sheet agree, per kind of mark: 1 for
// marks that follow each other (or run exactly opposite), 0 for none.
struct correlation_t
{
    double X;
    double W;
    double S;
    double O;
    double P;
};
