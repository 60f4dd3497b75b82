#pragma once

#include "records/Athlete.h"
#include "widgets/OrvoDialog.h"

class EmailEdit;
class LanguageSelector;
class NationSelector;
class QButtonGroup;
class QCheckBox;
class QDate;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class VereinSelector;

// The editor of one person: athlete, commissaire, person responsible for
// registrations, or several of these. Every input goes straight into the
// edited person; saving tests it, finds a stored duplicate and offers to join
// the two, then stores it. A caller's record handed in (the import) receives
// the saved person.
class SportlerEdit : public OrvoDialog
{
    Q_OBJECT

public:
    SportlerEdit(AddressDB& db, ReglementDB* reglement, int id, bool copy, int clubId);

    // The open editor of a stored person, or a new one; club 0 or less
    // stands for the home club. None, with a box saying why, for a person
    // that cannot be read.
    static SportlerEdit* create(AddressDB& db, ReglementDB* reglement, int id, bool copy,
                                int clubId);
    // A new editor showing the caller's record, which receives the person
    // once it is saved; a record that fails the test is saved at once, so
    // that the user sees why.
    static SportlerEdit* create(AddressDB& db, Athlete* athlete);

    void setSportler(Athlete* athlete);
    // True when the person may be stored; otherwise the findings are in
    // testMessage() and a stored duplicate's id in duplicateID().
    bool testAll();
    // Makes the edited person the stored duplicate; false when the database
    // refuses the merge.
    bool join();
    void updateAll();

    int currentID() override;
    bool isEdited() override;

    const Athlete& sportler() const { return person; }
    const QString& testMessage() const { return message; }
    int duplicateID() const { return duplicateId; }

public slots:
    void slotSportlerRemoved(int ID) override;
    void slotSportlerChanged(int ID) override;
    void undoAll() override;
    bool save() override;
    void slotNachnameInput(const QString& input);
    void slotVornameInput(const QString& input);
    void slotLizenseInput();
    void slotPLZInput(const QString& input);
    void slotOrtInput(const QString& input);
    void slotStrInput(const QString& input);
    void slotTelInput(const QString& input);
    void slotEmailInput(const QString& input);
    void slotVereinInput(int ID);
    void slotGeschlechtInput(int m_w);
    void slotGebDateInput(const QDate& Datum);
    void slotNationInput(const QString& input);
    void swapNames();
    void slotLanguageInput(const QString& input);
    void slotEmergencyPOCInput(const QString& input);
    void slotEmergencyPhoneInput(const QString& input);
    void attributeChanged();
    void editNext();

private:
    static QString title();
    void buildForm(QGridLayout* grid);
    void addNameRows(QGridLayout* grid);
    void addBirthdayRow(QGridLayout* grid);
    void addClubAndNationRows(QGridLayout* grid);
    void addRoleRows(QGridLayout* grid);
    void addEmergencyRows(QGridLayout* grid);
    void addAddressRows(QGridLayout* grid);
    QLineEdit* addLineEdit(QGridLayout* grid, int row, const QString& label);
    void showClub();
    // The person's club is no longer in the file; nameNow names the club
    // under its id now, if any.
    void clubGone(const QString& name, const QString& nameNow);
    void showGender();
    void showBirthday();
    void appendFindings();
    bool findDuplicate();
    // The steps of a save after the test.
    bool saveTested(bool passed);
    bool store();
    void warn(QMessageBox::Icon icon, const QString& text);
    // Whether the person came from the database or a caller, not typed in.
    bool isGiven() const;

    Athlete person;
    Athlete reference;
    Athlete* target = nullptr;
    QString message;
    int duplicateId = -1;
    bool joining = false;
    // A given person without a listed club keeps its club until the user
    // picks one.
    bool keepsClub = false;

    QLineEdit* vorname = nullptr;
    QLineEdit* nachname = nullptr;
    QDateEdit* gebDatum = nullptr;
    QButtonGroup* geschlecht = nullptr;
    VereinSelector* verein = nullptr;
    NationSelector* nation = nullptr;
    LanguageSelector* sprache = nullptr;
    QLineEdit* lizenz = nullptr;
    QCheckBox* sportlerBox = nullptr;
    QCheckBox* kommissaerBox = nullptr;
    QCheckBox* verantwortlichBox = nullptr;
    QLineEdit* notfallKontakt = nullptr;
    QLineEdit* notfallTelefon = nullptr;
    QLineEdit* strasse = nullptr;
    QLineEdit* plz = nullptr;
    QLineEdit* ort = nullptr;
    QLineEdit* telefon = nullptr;
    EmailEdit* email = nullptr;
};
