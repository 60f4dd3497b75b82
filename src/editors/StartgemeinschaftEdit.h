#pragma once

#include <QWidget>

class QButtonGroup;
class QVBoxLayout;
class ReglementDB;

// The page on which the user allows or forbids combined teams (athletes of
// several clubs) per discipline kind. Every click is stored at once in the
// settings of the registration database; the page has no OK of its own.
class StartgemeinschaftEdit : public QWidget
{
    Q_OBJECT

public:
    StartgemeinschaftEdit(QWidget* parent, ReglementDB* reglement);

public slots:
    // Stores the opposite of the stored permission of this discipline kind,
    // so the stored value follows the clicked check box; a refused write is
    // told, and the box shows the stored value again.
    void buttonPressed(int diszi);

private:
    void addCentredLabel(QVBoxLayout* layout, const QString& text);

    QButtonGroup* group = nullptr;
};
