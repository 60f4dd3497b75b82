#pragma once

#include "records/LogoAction.h"
#include "records/LogoDecoding.h"

#include <QGroupBox>

class AddressDB;
class Club;
class LogoInput;
class NationSelector;
class OrvoLineEdit;
class QCheckBox;
class VereinSelector;

// The club's own data as a group: in edit mode its name, nation,
// federation, number and logo as inputs; in select mode a chooser of the
// club (starting at the home club, and again when the database's file
// changes) with federation and number shown, and a box that restricts the
// listings to that club; a box says so when the chosen club goes.
class VereinView : public QGroupBox
{
    Q_OBJECT

public:
    // The club is the caller's; the view edits it in place.
    VereinView(QWidget* parent, AddressDB& db, Club& club, bool select);

    bool isSelectMode() const { return selector != nullptr; }
    // Whether a logo the user gave is still being read.
    bool isTakingLogo() const;
    // Waits, the window repainting, until a logo the user gave is read and
    // taken into the club (or refused), so that a save stores it.
    void finishLogo();

signals:
    void vereinSelected();
    void focused();
    void singleVerein(int ID);

public slots:
    void updateAll();
    void emitFocused();
    void slotNationInput(const QString& input);
    void slotVereinInput(const QString& input);
    void slotVerbandInput(const QString& input);
    void slotNummerInput(const QString& input);
    void vereinSelected(int ID);
    void slotSingleVerein();
    void slotLogoInput();
    // Lists the clubs of the database anew and shows its home club: another
    // file of the database has other clubs and another home club.
    void showHomeClub();

private slots:
    // The chosen club is no longer in the file (VereinSelector::clubGone).
    void clubGone(int ID, const QString& name, const QString& nameNow);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showLogo();
    void decodeLogo(LogoAction::Begun begun);
    void logoDecoded();

    AddressDB& db;
    Club& club;
    OrvoLineEdit* name = nullptr;
    VereinSelector* selector = nullptr;
    NationSelector* nation = nullptr;
    OrvoLineEdit* verband = nullptr;
    OrvoLineEdit* nummer = nullptr;
    LogoInput* logo = nullptr;
    QCheckBox* single = nullptr;
    int announced = 0;
    // The stored logo's picture, made in a worker thread; a logo shown or
    // given since makes a picture of an earlier one come too late.
    LogoDecoding decoding;
    int logosShown = 0;
    bool joinedRunning = false;
};
