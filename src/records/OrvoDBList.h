#pragma once

#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <functional>

// What the duplicate search needs to know of a record type: the word that
// names the kind in the questions, the name of a record, and its row id.
// Each record type that can be searched for duplicates specialises it.
template <typename T> struct OrvoDBListTraits;

// The records a query returned, owned by the list. For record types with
// isSame and isSimilar it finds the stored duplicate of a candidate.
template <typename T> class OrvoDBList : public QList<T>
{
public:
    virtual ~OrvoDBList() = default;

    // The first other record that is the same as the candidate; with tell,
    // the user is told that it exists.
    T* findSame(const T& candidate, bool tell = false)
    {
        using Traits = OrvoDBListTraits<T>;
        for (T& element : *this) {
            if (Traits::id(element) == Traits::id(candidate) || !element.isSame(candidate))
                continue;
            if (tell)
                OrvoMessageBox::ask(
                    nullptr, QMessageBox::Critical,
                    QCoreApplication::translate("OrvoDBList", "Doppelter Eintrag"),
                    QCoreApplication::translate("OrvoDBList", "%1 '%2' existiert bereits!")
                        .arg(Traits::word(), asRichText(Traits::name(element))),
                    QMessageBox::Ok, QMessageBox::Ok);
            return &element;
        }
        return nullptr;
    }

    // Whether another record is similar to the candidate: whether
    // findSimilar asks the user anything.
    bool hasSimilar(const T& candidate) const
    {
        using Traits = OrvoDBListTraits<T>;
        return std::any_of(this->cbegin(), this->cend(), [&candidate](const T& element) {
            return Traits::id(element) != Traits::id(candidate) && element.isSimilar(candidate);
        });
    }

    // Whether the candidate is the similar element, as the user answers.
    using Confirm = std::function<bool(const T& candidate, const T& element)>;

    // Asks about every other record similar to the candidate; the first one
    // the user confirms, or confirm does.
    T* findSimilar(const T& candidate, const Confirm& confirm = confirmsSimilar)
    {
        using Traits = OrvoDBListTraits<T>;
        for (T& element : *this) {
            if (Traits::id(element) != Traits::id(candidate) && element.isSimilar(candidate) &&
                confirm(candidate, element))
                return &element;
        }
        return nullptr;
    }

    // Asks whether the candidate is the same as the similar element.
    static bool confirmsSimilar(const T& candidate, const T& element)
    {
        using Traits = OrvoDBListTraits<T>;
        const QString question =
            QCoreApplication::translate("OrvoDBList", "Die %1 <b>%2</b> und <b>%3</b> sind "
                                                      "sehr ähnlich.<p>Handelt es sich um den "
                                                      "gleichen %1 ?")
                .arg(Traits::word(), asRichText(Traits::name(candidate)),
                     asRichText(Traits::name(element)));
        return OrvoMessageBox::question(
            nullptr, QCoreApplication::translate("OrvoDBList", "Ähnlicher Eintrag"), question);
    }
};
