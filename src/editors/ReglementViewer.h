#pragma once

#include "storage/ACFigure.h"

#include <QFrame>
#include <QList>
#include <QString>

class ACCompetitorSheet;
class DisziplinArtSelector;
class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QValidator;
class ReglementBrowser;
class ReglementDB;
class UebungViewer;

// The search of the ruleset's figures with its hit list, in two forms: the
// stand-alone search window (number, text and discipline kind, with the
// ruleset page of a pressed figure below) and the figure chooser inside the
// score-sheet editor (text, the editor's discipline, a points range, and
// filters hiding what the sheet already holds). Hits are dragged out of the
// list into a routine.
class ReglementViewer : public QFrame
{
    Q_OBJECT

public:
    // The stand-alone search window; the parent only lends its window icon.
    ReglementViewer(QWidget* parent, ReglementDB* ruleset);
    // The chooser of the score-sheet editor, searching the sheet's ruleset in
    // the kind of the editor's selector (neither is owned).
    ReglementViewer(QWidget* parent, ACCompetitorSheet& sheet, DisziplinArtSelector* selector);

    // The stand-alone window of the run: made on the first call, then shown,
    // restored, given the parent's font and raised on every call.
    static ReglementViewer* showStandAlone(QWidget* parent, ReglementDB* ruleset);

    QWidget* createMinMaxWidget();

    // The one validator of every points field: up to two digits, ',' or '.',
    // up to two decimals; partial input such as "5" or "5," may stay.
    static QValidator* pointsValidator();

    // What the owner and tests reach.
    UebungViewer* hitList() const { return hits; }
    ReglementBrowser* browser() const { return explanation; }
    DisziplinArtSelector* disciplineSelector() const { return selector; }
    QLineEdit* numberField() const { return number; }
    QLineEdit* textField() const { return text; }
    QLineEdit* minimumField() const { return minimum; }
    QLineEdit* maximumField() const { return maximum; }
    QCheckBox* figureFilter() const { return notOnSheet; }
    QCheckBox* groupFilter() const { return groupNotOnSheet; }

public slots:
    virtual void suchen();
    virtual void erleuterung(QString figureNumber);

private:
    QLineEdit* createTextField(QWidget* parent);
    QPushButton* createSearchButton(QWidget* parent);
    void buildSearchGrid(QWidget* content, QBoxLayout* layout);
    QLineEdit* createPointsField(QWidget* parent);
    void hideFiguresOnSheet(QList<ACFigure>& figures) const;
    static double pointsOf(const QLineEdit* field);

    ReglementDB* ruleset;
    ACCompetitorSheet* sheet = nullptr;
    DisziplinArtSelector* selector = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* text = nullptr;
    QLineEdit* minimum = nullptr;
    QLineEdit* maximum = nullptr;
    QCheckBox* notOnSheet = nullptr;
    QCheckBox* groupNotOnSheet = nullptr;
    UebungViewer* hits = nullptr;
    ReglementBrowser* explanation = nullptr;
};
