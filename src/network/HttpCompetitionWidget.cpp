/*
 * Shows the competitions of a date window as tabs of entries, two to a row, each with an OK
 * button. showCompetitions clears the tabs and asks every reader; each answer of a reader arrives
 * through updateFromHttp and becomes one tab, named after a nation or after the reader. Picking an
 * entry turns it into a Competition, emits WettkampfSelected and closes the dialog; a failed
 * reading shows its reason above the tabs.
 */
#include "network/HttpCompetitionWidget.h"

#include "network/CompetitionButton.h"
#include "network/HttpPardixReader.h"
#include "network/WebLink.h"
#include "network/getLogo.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

HttpCompetitionWidget::HttpCompetitionWidget(QWidget* parent)
    : QDialog(parent), m_header(new QLabel(this)), m_failure(new QLabel(this)),
      m_tabs(new QTabWidget(this)), m_date(new QDateEdit(this))
{
    setWindowTitle(tr("Wettbewerbe"));
    auto* layout = new QVBoxLayout(this);
    auto* headerRow = new QHBoxLayout;
    headerRow->addStretch(10);
    headerRow->addWidget(m_header);
    headerRow->addStretch(10);
    layout->addLayout(headerRow);
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::RichText);
    m_failure->hide();
    layout->addWidget(m_failure);
    layout->addWidget(m_tabs);

    // The one reader has no parent and is owned through m_readers, which the destructor deletes.
    auto* reader = new HttpPardixReader;
    m_readers << reader;
    connect(reader, &HttpCompetitionReader::competitionsReceived, this,
            &HttpCompetitionWidget::updateFromHttp);
    connect(reader, &HttpCompetitionReader::readingFailed, this,
            &HttpCompetitionWidget::showFailure);

    auto* searchRow = new QHBoxLayout;
    searchRow->addStretch(10);
    m_date->setDisplayFormat("dd.MM.yyyy");
    m_date->setCalendarPopup(true);
    m_date->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    m_date->setDate(OrvoClock::today());
    m_date->setMinimumWidth(m_date->sizeHint().width() + 20);
    searchRow->addWidget(m_date);
    searchRow->addSpacing(20);
    auto* goButton = new QToolButton(this);
    goButton->setText("go");
    connect(goButton, &QToolButton::clicked, this, &HttpCompetitionWidget::go);
    searchRow->addWidget(goButton);
    searchRow->addStretch(10);
    layout->addLayout(searchRow);
}

HttpCompetitionWidget::~HttpCompetitionWidget()
{
    qDeleteAll(m_readers);
}

// removeTab leaves the page alive, so each page is deleted after it is removed; tab 0 is taken
// until none remain.
void HttpCompetitionWidget::clear()
{
    while (m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
}

// A window of five days around the chosen date: for the 10th, the 8th to the 12th.
void HttpCompetitionWidget::go()
{
    const QDate date = m_date->date();
    showCompetitions(date.addDays(-2), date.addDays(2));
}

void HttpCompetitionWidget::showCompetitions(const QDate& from, const QDate& until)
{
    // Old tabs and any previous failure go before the new requests are made.
    clear();
    m_failure->clear();
    m_failure->hide();
    show();
    raise();
    activateWindow();
    repaint();
    for (HttpCompetitionReader* reader : qAsConst(m_readers))
        reader->requestCompetitions(from, until);
    m_header->setText("<h2>" + from.toString() + " - " + until.toString() + "</h2>");
    // The date field is set to the middle of the window: from the 8th to the 12th, daysTo gives 4
    // and (4 + 1) / 2 = 2, so the 10th; pressing go again asks for the same window.
    m_date->setDate(from.addDays((from.daysTo(until) + 1) / 2));
}

void HttpCompetitionWidget::showFailure(const QString& reason)
{
    m_failure->setText(reason + "<br>" +
                       tr("Bitte prüfen Sie die Internetverbindung und versuchen Sie es später "
                          "noch einmal."));
    m_failure->show();
}

QWidget* HttpCompetitionWidget::entryCell(const HttpCompetition& competition, QWidget* page)
{
    auto* cell = new QWidget(page);
    auto* row = new QHBoxLayout(cell);
    auto* button = new CompetitionButton(competition, cell);
    button->setText("OK");
    connect(button, &QToolButton::clicked, this, &HttpCompetitionWidget::clicked);
    row->addWidget(button);
    // The calendar's texts are shown as text, never as markup of their own.
    auto* label =
        new QLabel("<b>" + WebLink::anchor(competition.url, competition.name) + "</b><br>" +
                       asRichText(competition.place) + "<br>" + competition.date.toString(),
                   cell);
    label->setTextFormat(Qt::RichText);
    WebLink::connectLabel(label);
    row->addWidget(label);
    return cell;
}

void HttpCompetitionWidget::updateFromHttp(QList<HttpCompetition>& result)
{
    // Entries fill two columns row by row: entry 1 at (0, 0), entry 2 at (0, 1), entry 3 at (1,
    // 0).
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int number = 1; number <= result.size(); ++number)
        grid->addWidget(entryCell(result.at(number - 1), page), (number - 1) / 2, (number - 1) % 2);
    grid->setColumnMinimumWidth(0, 20);
    // The stretch goes to the first empty row, so the entries stay at the top: 3 entries fill rows
    // 0 and 1, and (3 + 1) / 2 = 2.
    grid->setRowStretch(result.isEmpty() ? 1 : (result.size() + 1) / 2, 10);
    addTab(page, result);
}

void HttpCompetitionWidget::addTab(QWidget* page, const QList<HttpCompetition>& result)
{
    for (const HttpCompetition& competition : result) {
        if (competition.nation.isEmpty())
            continue;
        if (competition.nation == "INT")
            m_tabs->addTab(page, tr("international"));
        else
            m_tabs->addTab(page, getLogo(competition.nation), competition.nation);
        return;
    }
    if (auto* reader = qobject_cast<HttpCompetitionReader*>(sender()))
        m_tabs->addTab(page, reader->picture(), reader->providerName());
    else
        m_tabs->addTab(page, "???");
}

// Only the date, place and name pass into the Competition; the dialog closes even when the sender
// is not an entry button.
void HttpCompetitionWidget::clicked()
{
    if (auto* button = qobject_cast<CompetitionButton*>(sender())) {
        const HttpCompetition& entry = button->competition();
        Competition wettkampf;
        wettkampf.date = entry.date;
        wettkampf.ort = entry.place;
        wettkampf.name = entry.name;
        emit WettkampfSelected(wettkampf);
    }
    close();
}
