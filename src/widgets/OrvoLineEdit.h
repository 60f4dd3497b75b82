#pragma once

#include <QLineEdit>

// A line edit that shows its text in red while its validator rejects it.
// Read-only it looks like a label without frame and reports a click with
// focused() (to the parent's slot emitFocused(), when the parent has one)
// instead of placing a cursor.
class OrvoLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit OrvoLineEdit(QWidget* parent = nullptr);
    OrvoLineEdit(const QString& text, QWidget* parent = nullptr);

    virtual void setReadOnly(bool readOnly);

signals:
    void focused();

public slots:
    // Shows the beginning of a long text.
    virtual void setText(const QString& text);
    void adjustTextColor();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUp();
};
