#pragma once

#include "network/HttpCompetition.h"
#include "records/Competition.h"

#include <QDialog>
#include <QList>

class HttpCompetitionReader;
class QDateEdit;
class QGridLayout;
class QLabel;
class QTabWidget;

// The dialog "Wettbewerbe": the competitions of a few days from the online
// calendar, one tab per nation, each with an "OK" button that picks it.
class HttpCompetitionWidget : public QDialog
{
    Q_OBJECT

public:
    explicit HttpCompetitionWidget(QWidget* parent);
    ~HttpCompetitionWidget() override;

    // Starts a search of the window and shows the dialog.
    void showCompetitions(const QDate& from, const QDate& until);
    void clear();

signals:
    void WettkampfSelected(const Competition& wettkampf);

public slots:
    void updateFromHttp(QList<HttpCompetition>& result);
    void clicked();
    void go();
    // Says in the dialog that the calendar could not be read.
    void showFailure(const QString& reason);

private:
    QWidget* entryCell(const HttpCompetition& competition, QWidget* page);
    void addTab(QWidget* page, const QList<HttpCompetition>& result);

    QList<HttpCompetitionReader*> m_readers;
    QLabel* m_header;
    QLabel* m_failure;
    QTabWidget* m_tabs;
    QDateEdit* m_date;
};
