#pragma once

#include <QGroupBox>

class Club;
class OrvoLineEdit;

// The club's contact person as a group: name, postal address, phone, fax
// and e-mail, edited in place or shown read-only. Its fields are wide enough
// for a usual name or address, so that the window keeps room for them.
class AnsprechpartnerView : public QGroupBox
{
    Q_OBJECT

public:
    // The club is the caller's; the view edits its contact person in place.
    AnsprechpartnerView(QWidget* parent, Club& club, bool readOnly);

signals:
    void focused();

public slots:
    void updateAll();
    void emitFocused();
    void slotFachwartInput(const QString& input);
    void slotPLZInput(const QString& input);
    void slotOrtInput(const QString& input);
    void slotStrInput(const QString& input);
    void slotTelInput(const QString& input);
    void slotEmailInput(const QString& input);
    void slotFaxInput(const QString& input);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OrvoLineEdit* addField();

    Club& club;
    const bool readOnly;
    OrvoLineEdit* fachwart = nullptr;
    OrvoLineEdit* strasse = nullptr;
    OrvoLineEdit* plz = nullptr;
    OrvoLineEdit* ort = nullptr;
    OrvoLineEdit* telefon = nullptr;
    OrvoLineEdit* fax = nullptr;
    OrvoLineEdit* email = nullptr;
};
