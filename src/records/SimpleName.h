#pragma once

#include <QString>

// One row of the plain names table "namen": a text and its row id.
class SimpleName
{
public:
    SimpleName() = default;
    SimpleName(const QString& text, int rowId);

    // Stores the text simplified and cleaned for storage.
    void setName(const QString& text);

    QString name;
    int id = 0;
};
