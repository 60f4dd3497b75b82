#pragma once

#include <QLineEdit>

class QRegularExpressionValidator;

// A line edit for one e-mail address, in red until the address is complete.
class EmailEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit EmailEdit(QWidget* parent = nullptr);

    // A validator of the address pattern, owned by parent, for other edits.
    static QRegularExpressionValidator* createValidator(QObject* parent);

public slots:
    void adjustTextColor();
};
