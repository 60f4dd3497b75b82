/*
 * Builds a figure search over the ruleset in one of two forms. The stand-alone window has
 * discipline radio buttons, number and text fields, and a splitter with the hit list above a
 * ReglementBrowser that explains the selected figure. The frame for a score sheet has a text
 * field, the hit list, a points range and two boxes that hide figures already on the sheet, and it
 * takes its ruleset from the sheet. Both forms run suchen, which fills a query from whichever
 * fields exist; fields absent in a form stay null and add no condition beyond an empty or zero
 * value.
 */
#include "editors/ReglementViewer.h"

#include "editors/DisziplinArtSelector.h"
#include "editors/PointsValidator.h"
#include "editors/ReglementBrowser.h"
#include "editors/UebungViewer.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/ACFigureQuery.h"
#include "storage/Icon.h"
#include "storage/OrvoHelpers.h"
#include "storage/ReglementDB.h"
#include "widgets/FontWidth.h"
#include "widgets/OrvoTouchArea.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Maximum input lengths, in characters, of the text, number and points fields.
const int textFieldLength = 32;
const int numberFieldLength = 6;
const int pointsFieldLength = 5;
const int minimumWindowWidth = 640;

QString numberLabel()
{
    // The score sheet's number label with its line breaks removed, so it fits on one grid line.
    return WertungsbogenLabels::text(WB_UEBUNGS_NR).remove(QLatin1Char('\n'));
}
} // namespace

// The figure-search kind: up to two digits before the comma or point.
QValidator* ReglementViewer::pointsValidator()
{
    return PointsValidator::figure();
}

// Only one stand-alone window exists, held in a static QPointer. It is made with the parent and
// ruleset of the first call, and later calls only show it again; a new one is made only once the
// old one has been destroyed. A minimized window is restored before it is raised and activated.
ReglementViewer* ReglementViewer::showStandAlone(QWidget* parent, ReglementDB* ruleset)
{
    static QPointer<ReglementViewer> window;
    if (!window) {
        window = new ReglementViewer(parent, ruleset);
        // The window takes the top window's font, and every later change of it.
        window->setAttribute(Qt::WA_WindowPropagation);
    }
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Qt::Window makes the frame a top-level window even though it has a parent. Without a ruleset
// there are no discipline kinds, and suchen finds nothing.
ReglementViewer::ReglementViewer(QWidget* parent, ReglementDB* ruleset)
    : QFrame(parent, Qt::Window), ruleset(ruleset)
{
    setWindowTitle(tr("%1 (Reglement - Suche)").arg(QStringLiteral("Tarv2008-Qt")));
    const bool parentIcon = parent && !parent->windowIcon().isNull();
    setWindowIcon(parentIcon ? parent->windowIcon() : Icon::createIcon(Icon::Program));

    auto* area = new OrvoTouchArea(this);
    auto* content = new QWidget(area);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(5, 0, 5, 0);
    const QList<OrvoDBString> kinds =
        ruleset ? ruleset->getDisciplineKinds() : QList<OrvoDBString>();
    selector = new DisziplinArtSelector(content, kinds, 1, DisziplinArtSelector::RadioButtons);
    // Every change of discipline starts a new search.
    connect(selector, &DisziplinArtSelector::signalDisziChanged, this, &ReglementViewer::suchen);
    layout->addWidget(selector);
    buildSearchGrid(content, layout);

    auto* splitter = new QSplitter(Qt::Vertical, content);
    hits = new UebungViewer(splitter, true);
    explanation = new ReglementBrowser(splitter);
    splitter->addWidget(hits);
    splitter->addWidget(explanation);
    layout->addWidget(splitter);
    connect(hits, &UebungViewer::uebungSelected, this, &ReglementViewer::erleuterung);

    // The first search fills the hit list before the window is sized.
    suchen();
    explanation->setToolTip(tr("Hier wird die Erklärung der ausgewählten Übung angezeigt"));
    area->setWidget(content);
    setMinimumWidth(minimumWindowWidth);
    adjustSize();
}

// Labels go in column 1, fields in column 2 and the search button in column 4. The field widths
// follow the button's width, which createSearchButton has already fixed to its size hint: the
// number field gets one button width and the text field two.
void ReglementViewer::buildSearchGrid(QWidget* content, QBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(5);
    number = new QLineEdit(content);
    number->setMaxLength(numberFieldLength);
    number->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    text = createTextField(content);
    QPushButton* search = createSearchButton(content);
    grid->addWidget(new QLabel(numberLabel(), content), 0, 1, Qt::AlignRight);
    grid->addWidget(number, 0, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(WertungsbogenLabels::text(WB_UEBUNGSTEXT), content), 1, 1,
                    Qt::AlignRight);
    grid->addWidget(text, 1, 2, Qt::AlignLeft);
    grid->addWidget(search, 0, 4);
    number->setFixedWidth(search->width());
    text->setFixedWidth(2 * search->width());
    connect(number, &QLineEdit::returnPressed, this, &ReglementViewer::suchen);
    layout->addLayout(grid);
}

// In the score-sheet form, ruleset stays null because suchen takes it from the sheet. Neither the
// number field nor the explanation pane is made, so the number query stays empty and erleuterung
// does nothing. The selector belongs to the caller, and no search runs until the user asks for
// one.
ReglementViewer::ReglementViewer(QWidget* parent, ACCompetitorSheet& sheet,
                                 DisziplinArtSelector* selector)
    : QFrame(parent), ruleset(nullptr), sheet(&sheet), selector(selector)
{
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(WertungsbogenLabels::text(WB_UEBUNGSTEXT), this));
    text = createTextField(this);
    row->addWidget(text);
    layout->addLayout(row);
    hits = new UebungViewer(this, true);
    layout->addWidget(hits);
    layout->addWidget(createMinMaxWidget());
    notOnSheet = new QCheckBox(tr("Übung nicht im Wertungsbogen"), this);
    groupNotOnSheet = new QCheckBox(tr("Übungsgruppe nicht im Wertungsbogen"), this);
    layout->addWidget(notOnSheet);
    layout->addWidget(groupNotOnSheet);
    layout->addWidget(createSearchButton(this));
}

QLineEdit* ReglementViewer::createTextField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(textFieldLength);
    field->setInputMethodHints(Qt::ImhNoPredictiveText);
    // Pressing Return in the field searches at once.
    connect(field, &QLineEdit::returnPressed, this, &ReglementViewer::suchen);
    return field;
}

QPushButton* ReglementViewer::createSearchButton(QWidget* parent)
{
    auto* button = new QPushButton(Icon::createIcon(Icon::EditFind), tr("Suchen"), parent);
    // As the default button it is triggered by Enter in the surrounding dialog. Its fixed size is
    // used by buildSearchGrid to size the fields.
    button->setDefault(true);
    button->setFixedSize(button->sizeHint());
    connect(button, &QPushButton::clicked, this, &ReglementViewer::suchen);
    return button;
}

// The minimum and maximum points fields with the label between them, on one row that is stretched
// to the left.
QWidget* ReglementViewer::createMinMaxWidget()
{
    auto* range = new QWidget(this);
    auto* row = new QHBoxLayout(range);
    row->setContentsMargins(0, 0, 0, 0);
    minimum = createPointsField(range);
    maximum = createPointsField(range);
    row->addWidget(minimum);
    row->addWidget(new QLabel(tr("< Punkte <"), range));
    row->addWidget(maximum);
    row->addStretch();
    return range;
}

QLineEdit* ReglementViewer::createPointsField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(pointsFieldLength);
    field->setValidator(pointsValidator());
    // Limits the field's width to what the string "88,009 " takes in the field's own font.
    FontWidth::limit(field, [](const QFontMetrics& metrics) {
        return metrics.horizontalAdvance(QStringLiteral("88,009 "));
    });
    field->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    return field;
}

// A field missing in this form, such as the range in the stand-alone window, counts as 0.
// Otherwise stringToPunkte's result is divided by 100.
double ReglementViewer::pointsOf(const QLineEdit* field)
{
    if (!field)
        return 0.0;
    return double(float(stringToPunkte(field->text())) / 100.0f);
}

void ReglementViewer::suchen()
{
    ACFigureQuery query;
    query.number = number ? number->text() : QString();
    query.disci = selector ? selector->getDiszi() : 0;
    query.text = text->text();
    query.minPoints = pointsOf(minimum);
    query.maxPoints = pointsOf(maximum);
    qDebug() << "ReglementViewer::suchen:" << query.number << query.disci << query.text
             << query.minPoints << query.maxPoints;

    // In the score-sheet form the sheet's ruleset is used; in the stand-alone window, the one
    // given to the constructor.
    ReglementDB* db = sheet ? sheet->regulation() : ruleset;
    QList<ACFigure> figures;
    // With no ruleset or a failed query, the error is logged and the hit list keeps its earlier
    // contents.
    if (!db || !db->getUebungen(figures, &query)) {
        qDebug() << "ERROR selecting Übungen: " << (db ? db->getErrorTextValue() : QString());
        return;
    }
    hideFiguresOnSheet(figures);
    hits->ListChanged(figures);
}

// Acts only in the score-sheet form, and only when a box is ticked. For each valid slot of the
// sheet's routine it removes every hit with the same figure number; with the group box ticked, it
// also removes every hit of that figure's group. So a sheet holding one figure of some group hides
// all figures of that group.
void ReglementViewer::hideFiguresOnSheet(QList<ACFigure>& figures) const
{
    if (!sheet || !(notOnSheet->isChecked() || groupNotOnSheet->isChecked()))
        return;
    const bool groups = groupNotOnSheet->isChecked();
    const ACFigureNumberList& routine = sheet->data().figures;
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const ACFigureNumber held = routine.value(slot);
        if (!held.isValid())
            continue;
        figures.erase(std::remove_if(figures.begin(), figures.end(),
                                     [&](const ACFigure& hit) {
                                         return hit.number == held ||
                                                (groups &&
                                                 hit.number.figureGroup() == held.figureGroup());
                                     }),
                      figures.end());
    }
}

void ReglementViewer::erleuterung(QString figureNumber)
{
    // Only the stand-alone window has an explanation pane; in the score-sheet form this does
    // nothing.
    if (explanation)
        explanation->erleuterung(figureNumber);
}
