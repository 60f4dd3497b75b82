#pragma once

#include <QString>

// A display text with the id it stands for (a row id, code or category id):
// the element of every selector and code list.
class OrvoDBString
{
public:
    OrvoDBString() = default;
    OrvoDBString(const QString& text, int id) : text(text), id(id) {}

    QString text;
    int id = 0;
};
