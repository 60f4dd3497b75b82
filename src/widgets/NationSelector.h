#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

class Validator;

// An editable combo box of the three-letter nation codes. A stored code that
// is not among the built-in ones is still shown, in place of the first item.
class NationSelector : public QComboBox
{
public:
    NationSelector(QWidget* parent, const char* code);
    NationSelector(QWidget* parent, const QString& code);
    NationSelector(bool editable, QWidget* parent, const char* code);
    NationSelector(bool editable, QWidget* parent, const QString& code);
    ~NationSelector() override;

    void init(const char* code);
    // A null code changes nothing.
    void setCurrentText(const char* code);

private:
    QStringList codes;
    // Owned by the line edit, which an owner may replace or drop.
    QPointer<Validator> validator;
};
