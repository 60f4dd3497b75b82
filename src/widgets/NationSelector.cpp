/*
 * Combo box of the nation codes that Nations supplies. Every constructor ends in init(). When the
 * box is editable, init() limits its line edit to three characters, adds a validator and a
 * case-insensitive completer over the codes. setCurrentText() selects a known code, or shows an
 * unknown one as the text of item 0.
 */
#include "widgets/NationSelector.h"

#include "records/Nations.h"
#include "widgets/Validator.h"

#include <QCompleter>
#include <QLineEdit>

namespace {
constexpr int codeLength = 3;
} // namespace

NationSelector::NationSelector(QWidget* parent, const char* code)
    : NationSelector(true, parent, code)
{
}

NationSelector::NationSelector(QWidget* parent, const QString& code)
    : NationSelector(true, parent, code)
{
}

// Editability must be set before init(): the validator and the completer are only installed when a
// line edit exists.
NationSelector::NationSelector(bool editable, QWidget* parent, const char* code) : QComboBox(parent)
{
    setEditable(editable);
    init(code);
}

NationSelector::NationSelector(bool editable, QWidget* parent, const QString& code)
    : NationSelector(editable, parent, code.toUtf8().constData())
{
}

NationSelector::~NationSelector()
{
    // The QPointer is null if the line edit already deleted the validator, and deleting null does
    // nothing.
    delete validator;
}

void NationSelector::init(const char* code)
{
    Nations::getDefaultNations(codes);
    addItems(codes);
    if (QLineEdit* edit = lineEdit()) {
        edit->setMaxLength(codeLength);
        // On a repeated init() the earlier validator is deleted before a new one takes its place.
        delete validator;
        validator = new Validator(edit);
        edit->setValidator(validator);
        auto* completer = new QCompleter(codes, this);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        setCompleter(completer);
    }
    setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase);
    setCurrentText(code);
}

void NationSelector::setCurrentText(const char* code)
{
    if (!code)
        return;
    const QString text = QString::fromUtf8(code);
    const int index = codes.indexOf(text);
    if (index >= 0) {
        setCurrentIndex(index);
        return;
    }
    // The code list keeps the built-in first code, so a later call with that code still finds
    // index 0.
    setCurrentIndex(0);
    setItemText(0, text);
}
