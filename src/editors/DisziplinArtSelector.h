#pragma once

#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class OrvoComboBox;

// The chooser of a discipline kind, as radio buttons in a group box (two rows
// filled column by column) or as a combo box. It reports every real change of
// the chosen kind once, whether the user or the program made it.
class DisziplinArtSelector : public QWidget
{
    Q_OBJECT

public:
    // 0: radio buttons; any other value: a combo box.
    enum VisualType
    {
        RadioButtons = 0,
        ComboBox = 1
    };

    DisziplinArtSelector(QWidget* parent, const QList<OrvoDBString>& kinds, DISZIPLINART initial,
                         int visualType);

    // A kind that is not in the list selects the first one.
    void setDiszi(DISZIPLINART d);
    // 0 when nothing or an unknown text is chosen.
    DISZIPLINART getDiszi() const;
    // Keeps the chosen kind where the new list still has it.
    void setDisziList(const QList<OrvoDBString>& kinds);

    // The radio buttons' group (null in the combo form) and the combo (null in
    // the radio form), for the owner's layout and for tests.
    QButtonGroup* buttons() const { return buttonGroup; }
    OrvoComboBox* combo() const { return comboBox; }

public slots:
    void changed();

signals:
    void signalDisziChanged(DISZIPLINART d);

private:
    void buildRadioButtons();
    void fillCombo();
    QString chosenText() const;
    int positionOf(DISZIPLINART d) const;

    QList<OrvoDBString> kinds;
    QButtonGroup* buttonGroup = nullptr;
    OrvoComboBox* comboBox = nullptr;
    DISZIPLINART reported = 0;
};
