#pragma once

#include "widgets/LanguageData.h"

#include <QComboBox>
#include <QList>

// An editable combo box of the languages' display names, in which a person's
// language is chosen; a typed name is inserted in alphabetical place. The
// owner reads the choice as the combo's text.
class LanguageSelector : public QComboBox
{
    Q_OBJECT

public:
    LanguageSelector(QWidget* parent, const QString& language);

    // Selects the language of that code or display name, or else the text
    // itself, inserted in alphabetical place when no item has it.
    void setCurrentLanguage(const QString& language);

private slots:
    void currentChanged(int idx);

private:
    QString nameToShow(const QString& language) const;

    QList<LanguageData> languages;
};
