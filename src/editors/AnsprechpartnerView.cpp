/*
 * Builds the club's contact-person group: seven line edits in a six-row grid of right-aligned
 * labels and fields, with postcode and city sharing the third row. Each field's textChanged writes
 * the text straight into the matching setter of club.contact, so the club holds every edit as it
 * is typed and there is no separate save step. updateAll copies the contact back into the fields.
 * Clicks on the group itself, and focus on the postcode or city field, are passed on as the
 * focused signal.
 */
#include "editors/AnsprechpartnerView.h"

#include "editors/EditorForm.h"
#include "records/AddressDB.h"
#include "records/Club.h"
#include "widgets/EmailEdit.h"
#include "widgets/FontWidth.h"
#include "widgets/OrvoLineEdit.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace {

// A field shows a usual name or e-mail address whole, in any font.
constexpr int fieldCharacters = 32;

// The label of one address field, with the form text AddressDB gives for it, aligned to the right
// edge of the label column.
QLabel* rightLabel(addressEnum_t field)
{
    return EditorForm::rightLabel(AddressDB::getFormularText(field));
}

} // namespace

AnsprechpartnerView::AnsprechpartnerView(QWidget* parent, Club& club, bool readOnly)
    : QGroupBox(AddressDB::getFormularText(ADR_ANSPRECHPARTNER), parent), club(club),
      readOnly(readOnly)
{
    // The group itself takes focus only from a click, never from Tab, so keyboard focus moves
    // between the fields alone.
    setFocusPolicy(Qt::ClickFocus);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    fachwart = addField();
    strasse = addField();
    plz = addField();
    ort = addField();
    telefon = addField();
    fax = addField();
    email = addField();
    // The validator from EmailEdit limits what can be typed into the e-mail field.
    email->setValidator(EmailEdit::createValidator(email));
    // Filled before the connections below are made, so these first setText calls do not write the
    // same values back into the club's contact.
    updateAll();
    // Postcode and city are left out of the fixed width: the postcode frame sizes itself, and the
    // city field shares its row with that frame.
    for (OrvoLineEdit* field : {fachwart, strasse, telefon, fax, email}) {
        FontWidth::fix(field, [](const QFontMetrics& metrics) {
            return metrics.horizontalAdvance(QString(fieldCharacters, QLatin1Char('x')));
        });
    }

    grid->addWidget(rightLabel(ADR_FACHWART), 0, 0);
    grid->addWidget(fachwart, 0, 1);
    grid->addWidget(rightLabel(ADR_STRASSE), 1, 0);
    grid->addWidget(strasse, 1, 1);

    // The postcode label and field go into one frame that fills the label column of the third row.
    QFrame* plzFrame = EditorForm::postcodeFrame(this, AddressDB::getFormularText(ADR_PLZ), plz);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(rightLabel(ADR_ORT));
    cityRow->addWidget(ort);
    grid->addWidget(plzFrame, 2, 0);
    grid->addLayout(cityRow, 2, 1);

    grid->addWidget(rightLabel(ADR_TEL), 3, 0);
    grid->addWidget(telefon, 3, 1);
    grid->addWidget(rightLabel(ADR_FAX), 4, 0);
    grid->addWidget(fax, 4, 1);
    grid->addWidget(rightLabel(ADR_EMAIL), 5, 0);
    grid->addWidget(email, 5, 1);

    connect(fachwart, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotFachwartInput);
    connect(strasse, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotStrInput);
    connect(plz, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotPLZInput);
    connect(ort, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotOrtInput);
    connect(telefon, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotTelInput);
    connect(fax, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotFaxInput);
    connect(email, &QLineEdit::textChanged, this, &AnsprechpartnerView::slotEmailInput);
    // Only the postcode and city fields report their focus; focus on the other fields does not
    // reach the focused signal.
    for (OrvoLineEdit* field : {plz, ort})
        connect(field, &OrvoLineEdit::focused, this, &AnsprechpartnerView::focused);
}

// Every field takes the view's read-only setting, so a read-only view shows the contact but no
// typing can reach the club.
OrvoLineEdit* AnsprechpartnerView::addField()
{
    auto* field = new OrvoLineEdit(this);
    field->setReadOnly(readOnly);
    return field;
}

void AnsprechpartnerView::updateAll()
{
    // Read from a copy: once the fields are connected, each setText writes that field back into
    // club.contact, so all values are taken from the contact as it was before the first one was
    // set.
    const Athlete contact = club.contact;
    fachwart->setText(contact.Name());
    strasse->setText(contact.getStreet());
    plz->setText(contact.getCode());
    ort->setText(contact.getCity());
    telefon->setText(contact.getPhone());
    fax->setText(contact.getFax());
    email->setText(contact.getEmail());
}

// A slot that lets any other signal be forwarded as focused.
void AnsprechpartnerView::emitFocused()
{
    emit focused();
}

// A click on the group's own area, outside its fields, is reported as focus before the normal
// group box handling.
void AnsprechpartnerView::mouseReleaseEvent(QMouseEvent* event)
{
    emit focused();
    QGroupBox::mouseReleaseEvent(event);
}

// Each input slot stores the field's text in the club's contact at once; nothing else checks the
// text on the way.
void AnsprechpartnerView::slotFachwartInput(const QString& input)
{
    club.contact.setName(input);
}

void AnsprechpartnerView::slotPLZInput(const QString& input)
{
    club.contact.setCode(input);
}

void AnsprechpartnerView::slotOrtInput(const QString& input)
{
    club.contact.setCity(input);
}

void AnsprechpartnerView::slotStrInput(const QString& input)
{
    club.contact.setStreet(input);
}

void AnsprechpartnerView::slotTelInput(const QString& input)
{
    club.contact.setPhone(input);
}

void AnsprechpartnerView::slotEmailInput(const QString& input)
{
    club.contact.setEmail(input);
}

void AnsprechpartnerView::slotFaxInput(const QString& input)
{
    club.contact.setFax(input);
}
