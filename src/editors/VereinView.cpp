#include "editors/VereinView.h"

#include "editors/VereinSelector.h"
#include "records/AddressDB.h"
#include "records/Club.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/BusyState.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/LogoInput.h"
#include "widgets/NationSelector.h"
#include "widgets/OrvoLineEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
constexpr int logoDisplay = 75;
} // namespace

VereinView::VereinView(QWidget* parent, AddressDB& db, Club& club, bool select)
    : QGroupBox(WertungsbogenLabels::text(WB_VEREIN), parent), db(db), club(club)
{
    auto* form = new QFormLayout(this);
    const QString clubLabel = WertungsbogenLabels::text(WB_VEREIN);
    if (select) {
        selector = new VereinSelector(this, db, false);
        form->addRow(clubLabel, selector);
        connect(selector, &VereinSelector::vereinSelected, this,
                QOverload<int>::of(&VereinView::vereinSelected));
        connect(selector, &VereinSelector::clubGone, this, &VereinView::clubGone);
    } else {
        name = new OrvoLineEdit(this);
        form->addRow(clubLabel, name);
        connect(name, &QLineEdit::textChanged, this, &VereinView::slotVereinInput);
        nation = new NationSelector(this, static_cast<const char*>(nullptr));
        form->addRow(AddressDB::getFormularText(ADR_NATION), nation);
        connect(nation, &QComboBox::editTextChanged, this, &VereinView::slotNationInput);
    }
    verband = new OrvoLineEdit(this);
    verband->setReadOnly(select);
    form->addRow(WertungsbogenLabels::text(WB_VERBAND), verband);
    connect(verband, &QLineEdit::textChanged, this, &VereinView::slotVerbandInput);
    nummer = new OrvoLineEdit(this);
    nummer->setReadOnly(select);
    form->addRow(tr("Nummer:"), nummer);
    connect(nummer, &QLineEdit::textChanged, this, &VereinView::slotNummerInput);
    if (!select) {
        logo = new LogoInput(this, QSize(logoDisplay, logoDisplay), true);
        logo->setMaxSize(Club::maxLogoSize());
        form->addRow(QStringLiteral("Logo:"), logo);
        connect(logo, &LogoInput::logoChanged, this, &VereinView::slotLogoInput);
        connect(logo, &LogoInput::takingEnded, this, &VereinView::logoDecoded);
        connect(&decoding, &LogoDecoding::finished, this, &VereinView::logoDecoded);
    }
    if (select) {
        single = new QCheckBox(this);
        form->addRow(tr("nur dieser Verein"), single);
        connect(single, &QCheckBox::toggled, this, &VereinView::slotSingleVerein);
        selector->setVerein(OrvoProps::getDefaultClub());
        connect(&db, &OrvoDB::newDB, this, &VereinView::showHomeClub);
    }
    updateAll();
}

void VereinView::updateAll()
{
    if (nation)
        nation->setCurrentText(club.nation.toUtf8().constData());
    if (name)
        name->setText(club.name());
    verband->setText(club.verband);
    nummer->setText(club.nummer);
    if (logo)
        showLogo();
}

// The club's logo is decoded in a worker thread, with what the running
// action has left (an import's that opened the editor), or in an action of
// its own; the logo area shows none until it is done.
void VereinView::showLogo()
{
    const QSignalBlocker quiet(logo);
    logo->setLogo(QPixmap());
    logo->setNote(QString());
    ++logosShown;
    joinedRunning = LogoAction::current() != nullptr;
    decodeLogo(LogoAction::Begun::JoiningRunning);
}

void VereinView::decodeLogo(LogoAction::Begun begun)
{
    LogoAction action(begun);
    decoding.start(action.budget(), {{logosShown, club.logo, 0}}, QSize());
}

// Showing the club's logo changes nothing in the club: stored bytes the
// program cannot show keep their place until the user gives another logo
// or deletes it, and the logo area says so. A logo the running action
// could not pay for is no such logo: it is decoded again in an action of
// its own. While a picture the user gave is being read, the stored one
// waits: it is shown when that one is refused, and comes too late when it
// is taken.
void VereinView::logoDecoded()
{
    if (logo->isTakingPicture() || !decoding.isFinished())
        return;
    const LogoDecoding::Shown shown = decoding.result().value(0);
    if (shown.id != logosShown)
        return;
    if (shown.outcome == LogoStore::Outcome::Deferred && joinedRunning) {
        joinedRunning = false;
        decodeLogo(LogoAction::Begun::OnItsOwn);
        return;
    }
    const QSignalBlocker quiet(logo);
    logo->setLogo(QPixmap::fromImage(shown.picture));
    const bool kept = shown.outcome == LogoStore::Outcome::NoPicture && !club.logo.isEmpty();
    logo->setNote(kept
                      ? tr("Das gespeicherte Logo kann nicht angezeigt werden; es bleibt erhalten.")
                      : QString());
}

bool VereinView::isTakingLogo() const
{
    return logo && logo->isTakingPicture();
}

void VereinView::finishLogo()
{
    if (logo)
        logo->finishTaking();
}

void VereinView::emitFocused()
{
    emit focused();
}

void VereinView::mouseReleaseEvent(QMouseEvent* event)
{
    emit focused();
    QGroupBox::mouseReleaseEvent(event);
}

void VereinView::slotNationInput(const QString& input)
{
    club.nation = input.simplified();
}

void VereinView::slotVereinInput(const QString& input)
{
    club.Name(input.simplified());
}

void VereinView::slotVerbandInput(const QString& input)
{
    club.verband = input.simplified();
}

void VereinView::slotNummerInput(const QString& input)
{
    club.nummer = input.simplified();
}

void VereinView::vereinSelected(int ID)
{
    if (!db.getClubById(club, unsigned(ID), logo ? Club::WITH_LOGO : Club::WITHOUT_LOGO))
        club.clear();
    updateAll();
    emit vereinSelected();
    slotSingleVerein();
}

// Another program deleted the chosen club, or put another club under its
// id: the chooser shows none, and the user is told why. The box waits until
// the program waits for nothing, so that it never stands over a write's lock.
void VereinView::clubGone(int, const QString& name, const QString& nameNow)
{
    const QString text = VereinSelector::goneText(name, nameNow) + QStringLiteral("<br>") +
                         tr("Bitte wählen Sie den Verein, für den Sie melden.");
    BusyState::soonWhenIdle(this, [this, text] {
        OrvoMessageBox::ask(this, QMessageBox::Warning, window()->windowTitle(), text);
    });
}

void VereinView::slotSingleVerein()
{
    const int value = single && single->isChecked() ? club.id : 0;
    if (value == announced)
        return;
    announced = value;
    emit singleVerein(value);
}

void VereinView::slotLogoInput()
{
    ++logosShown;
    club.logo.setLogo(logo->getLogoData("PNG"));
    logo->setNote(QString());
}

void VereinView::showHomeClub()
{
    selector->initSelection();
    selector->setVerein(OrvoProps::getDefaultClub());
}
