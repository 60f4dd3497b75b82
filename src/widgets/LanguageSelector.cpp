/*
 * Fills an editable combo box with a blank entry and the languages' display names in
 * case-sensitive order, then selects the given language, inserting its name before the first item
 * that sorts after it when none matches case-insensitively.
 */
#include "widgets/LanguageSelector.h"

#include "widgets/Language.h"

#include <QDebug>

LanguageSelector::LanguageSelector(QWidget* parent, const QString& language)
    : QComboBox(parent), languages(Language::getLanguages(false))
{
    setEditable(true);
    setInsertPolicy(QComboBox::InsertAlphabetically);
    QStringList names(QString{});
    for (const LanguageData& data : qAsConst(languages))
        names.append(data.displayName);
    names.sort(Qt::CaseSensitive);
    addItems(names);
    setCurrentLanguage(language);
    // Connected after the first selection, so filling and selecting in the constructor log
    // nothing.
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LanguageSelector::currentChanged);
}

void LanguageSelector::setCurrentLanguage(const QString& language)
{
    const QString name = nameToShow(language);
    for (int index = 0; index < count(); ++index) {
        // For items "", "Deutsch", "English" and the name "Dansk": "" sorts before it, "Deutsch"
        // after, so Dansk goes in at index 1 and becomes current.
        const int order = itemText(index).compare(name, Qt::CaseInsensitive);
        if (order == 0) {
            setCurrentIndex(index);
            return;
        }
        if (order > 0) {
            insertItem(index, name);
            setCurrentIndex(index);
            return;
        }
    }
    addItem(name);
    setCurrentIndex(count() - 1);
}

void LanguageSelector::currentChanged(int idx)
{
    qDebug() << "LanguageSelector: current language" << idx << currentText();
}

QString LanguageSelector::nameToShow(const QString& language) const
{
    for (const LanguageData& data : languages) {
        if (data.code == language || data.displayName == language)
            return data.displayName;
    }
    return language;
}
