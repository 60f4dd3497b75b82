/*
 * A QLineEdit that recolours its text through showAcceptance on every textChanged, turns into a
 * frameless, label-like field when read-only, and shows each text set through setText from its
 * start.
 */
#include "widgets/OrvoLineEdit.h"

#include "widgets/TextColor.h"

#include <QMouseEvent>

OrvoLineEdit::OrvoLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setUp();
}

OrvoLineEdit::OrvoLineEdit(const QString& text, QWidget* parent) : QLineEdit(parent)
{
    setUp();
    setText(text);
}

void OrvoLineEdit::setUp()
{
    setInputMethodHints(Qt::ImhNoPredictiveText);
    connect(this, &QLineEdit::textChanged, this, &OrvoLineEdit::adjustTextColor);
}

void OrvoLineEdit::setReadOnly(bool readOnly)
{
    if (readOnly) {
        setBackgroundRole(QPalette::Base);
        setFrame(false);
        // Connected by name only when the parent declares emitFocused(); UniqueConnection keeps
        // repeated setReadOnly(true) calls from adding duplicates, and the connection stays when
        // editing is enabled again.
        if (parentWidget() && parentWidget()->metaObject()->indexOfSlot("emitFocused()") >= 0)
            connect(this, SIGNAL(focused()), parentWidget(), SLOT(emitFocused()),
                    Qt::UniqueConnection);
    } else {
        setBackgroundRole(QPalette::Text);
        setFrame(true);
    }
    QLineEdit::setReadOnly(readOnly);
}

void OrvoLineEdit::setText(const QString& text)
{
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void OrvoLineEdit::adjustTextColor()
{
    // Without a validator every text counts as acceptable.
    showAcceptance(this, !validator() || hasAcceptableInput());
}

void OrvoLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // While read-only the release is swallowed and reported as focused() instead.
    if (!isReadOnly()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    emit focused();
}
