#pragma once

#include <QList>
#include <QtAlgorithms>

#include <type_traits>

// The list of pointers of the older record interfaces; new code receives
// records by value in OrvoDBList. When it owns its
// elements (autoDelete), clearing or destroying it deletes them; the records
// it receives must therefore be allocated with new.
template <typename T> class QPtrList : public QList<T>
{
    static_assert(std::is_pointer<T>::value, "QPtrList holds pointers");

public:
    QPtrList() = default;
    QPtrList(const QPtrList&) = delete;
    QPtrList& operator=(const QPtrList&) = delete;
    ~QPtrList() { clear(); }

    bool autoDelete() const { return ownsElements; }
    void setAutoDelete(bool owns) { ownsElements = owns; }

    void clear()
    {
        if (ownsElements)
            qDeleteAll(*this);
        QList<T>::clear();
    }

private:
    bool ownsElements = false;
};
