/*
 * Builds the program's overview. It holds tabs of listings over the database; a print box that
 * chooses between score sheets, training sheets and registration; import, export and mail buttons;
 * record buttons acting on the current tab; and the registration data of club, competition and
 * contact. Printing, previewing, exporting and mailing all go through getExport, which fills the
 * starter list with the checked entries through MeldeAuswahl. Ausgabe then paints that list, and
 * the exports write it as PDF or XML. The listings are filled only after the first paint of the
 * tabs.
 */
#include "shell/OrvoMainWindow.h"

#include "editors/ACSheetListing.h"
#include "editors/AnsprechpartnerView.h"
#include "editors/SportlerListing.h"
#include "editors/TeamListing.h"
#include "editors/VereinEdit.h"
#include "editors/VereinListing.h"
#include "editors/VereinView.h"
#include "editors/WettkampfEdit.h"
#include "exchange/DateiDialog.h"
#include "exchange/XmlExporter.h"
#include "exchange/ZipCodec.h"
#include "federation/KurasXmlExporter.h"
#include "printing/ACSheetPrint.h"
#include "printing/MeldePrint.h"
#include "printing/PrintPreview.h"
#include "printing/PrinterDialog.h"
#include "registration/MeldeListeDB.h"
#include "registration/WertungsbogenLabels.h"
#include "shell/MeldeAuswahl.h"
#include "shell/SendMailMenu.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ReglementDB.h"
#include "widgets/MenuBarText.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
QPushButton* button(Icon::IconId icon, const QString& text, QWidget* parent)
{
    return new QPushButton(Icon::createIcon(icon), text, parent);
}

// Space between the parts where the screen has room, none where it has not:
// a large font on a small screen shows the whole overview rather than the
// gaps with a scroll bar.
QSpacerItem* gap()
{
    // 20 is a preferred height, not a fixed one: the Preferred policy lets the layout shrink the
    // gap to nothing.
    constexpr int room = 20;
    return new QSpacerItem(0, room, QSizePolicy::Minimum, QSizePolicy::Preferred);
}
} // namespace

// sheet starts with an empty Competition; getExport and slotExport set the real one before it is
// used.
OrvoMainWindow::OrvoMainWindow(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement)
    : OrvoTouchArea(qobject_cast<QMainWindow*>(parent) ? nullptr : parent), db(db),
      reglement(reglement), sheet(db, reglement, Competition()),
      auswahl(new MeldeAuswahl(this, reglement))
{
    // A main window has a layout of its own and takes the overview as its
    // central widget; it is the parent all the same, whose slots the buttons
    // call and whose size follows the content.
    if (parent && !parentWidget())
        setParent(parent);
    setWindowTitle(QStringLiteral("Tarv2008-Qt"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // createListings must run before createMeldedaten, which connects to sheetListing and to the
    // tab at index 2.
    grid->addWidget(createListings(), 0, 0);
    grid->setColumnStretch(0, 10);
    grid->addLayout(createPrintBox(), 0, 1);
    grid->addLayout(createRecordButtons(), 1, 0);
    grid->addLayout(createHelpButtons(), 1, 1);
    layout->addSpacerItem(gap());
    layout->addWidget(createMeldedaten());
    // Fills the ruleset label and tab texts at start, as a language change does; createPrintBox
    // must have made reglementLabel first.
    languageChanged();
    content->adjustSize();
    setWidget(content);
}

OrvoMainWindow::~OrvoMainWindow() = default;

QWidget* OrvoMainWindow::createListings()
{
    tabs = new QTabWidget;
    // The listings scroll their rows themselves; a long name in a row must
    // not widen the window beyond the screen.
    tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tabs->setToolTip(
        tr("<b>Bearbeiten von Einträgen</b><br>Sie können einen Datensatz, durch "
           "<b>'Doppelklick'</b> mit der <b> linken Maustaste</b> zum Bearbeiten öffnen.<br>Ein "
           "Doppelklick in der <b>'sort'-Spalte</b> setzt/entfernt die Favoritenmarke.<p>Mit der "
           "<b>rechten Maustaste</b> stehen die Funktionen Duplizieren und Löschen zur "
           "Verfügung.</p><p>Mit den Knöpfen unter dieser Liste können die ausgewählten "
           "Einträge gleichzeitig bearbeitet werden"));
    // The tab order matters: setStarter, setSportler and setVereine select indices 0, 2 and 3, and
    // createMeldedaten casts index 2 to SportlerListing.
    sheetListing = new ACSheetListing(tabs, db, reglement, false, true, true);
    teamListing = new TeamListing(tabs, db, reglement, true);
    const QList<QPair<OrvoDBListing*, Icon::IconId>> listings{
        {sheetListing, Icon::ScoreSheets},
        {teamListing, Icon::Teams},
        {new SportlerListing(tabs, db, true), Icon::Persons},
        {new VereinListing(tabs, db, true), Icon::Clubs}};
    for (const auto& listing : listings)
        tabs->addTab(listing.first, Icon::createIcon(listing.second), listing.first->getName());
    // Watched for its first paint, after which fillListings reads the rows.
    tabs->installEventFilter(this);
    return tabs;
}

// The first paint of the tabs has shown the window; the rows follow.
bool OrvoMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Clearing listingsWaiting makes this happen once; the zero timer lets the paint finish before
    // the rows are read.
    if (watched == tabs && event->type() == QEvent::Paint && listingsWaiting) {
        listingsWaiting = false;
        QTimer::singleShot(0, this, &OrvoMainWindow::fillListings);
    }
    return OrvoTouchArea::eventFilter(watched, event);
}

void OrvoMainWindow::fillListings()
{
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Tabs that are no listing are passed over; each listing's ensureFilled is called, not
        // only that of the visible tab.
        if (auto* listing = qobject_cast<OrvoDBListing*>(tabs->widget(tab)))
            listing->ensureFilled();
    }
}

QLayout* OrvoMainWindow::createPrintBox()
{
    auto* column = new QVBoxLayout;
    reglementLabel = new QLabel;
    reglementLabel->setAlignment(Qt::AlignRight);
    column->addWidget(reglementLabel);

    auto* printBox = new QGroupBox(OrvoBaseText::text(OrvoBaseText::Print));
    auto* printLayout = new QVBoxLayout(printBox);
    auto* choice = new QGroupBox(tr("Auswahl"));
    auto* choiceLayout = new QVBoxLayout(choice);
    // The button ids are the OUTPUT_ flags themselves, so checkedId gives the flag that outputTyp
    // returns and that Ausgabe tests bit by bit.
    output = new QButtonGroup(this);
    const QList<QPair<QString, int>> types{
        {WertungsbogenLabels::text(WB_WERTUNGSBOGEN), OUTPUT_WERTUNGSBOGEN},
        {WertungsbogenLabels::text(WB_TRAININGSBOGEN), OUTPUT_TRAININGSBOGEN},
        {tr("Meldung"), OUTPUT_MELDUNG}};
    for (const auto& type : types) {
        auto* radio = new QRadioButton(type.first);
        output->addButton(radio, type.second);
        choiceLayout->addWidget(radio);
    }
    // The group is exclusive, so with this default one type stays checked and outputTyp gives one
    // of the three ids.
    output->button(OUTPUT_WERTUNGSBOGEN)->setChecked(true);
    printLayout->addWidget(choice);
    printLayout->addSpacing(10);
    auto* printRow = new QHBoxLayout;
    QPushButton* print =
        button(Icon::DocumentPrint, OrvoBaseText::text(OrvoBaseText::Print), printBox);
    QPushButton* preview = button(Icon::DocumentPrintPreview,
                                  OrvoBaseText::text(OrvoBaseText::PrintPreview), printBox);
    connect(print, &QPushButton::clicked, this, &OrvoMainWindow::printAll);
    connect(preview, &QPushButton::clicked, this, &OrvoMainWindow::previewAll);
    printRow->addWidget(print);
    printRow->addWidget(preview);
    printLayout->addLayout(printRow);
    // centred wraps the group between two stretches so that it keeps its own width in the column.
    column->addLayout(centred(printBox));
    column->addStretch();

    auto* exchangeRow = new QHBoxLayout;
    exchangeRow->addStretch();
    QPushButton* import = button(Icon::Import, MenuBarText::text(10), nullptr);
    // Import and the help slots belong to the parent and are connected by name. parentWidget is
    // already set by the constructor here; a parent without such a slot gets no connection, only
    // Qt's run-time warning.
    connect(import, SIGNAL(clicked()), parentWidget(), SLOT(Import()));
    QPushButton* exportButton = button(Icon::Export, MenuBarText::text(16), nullptr);
    connect(exportButton, &QPushButton::clicked, this, &OrvoMainWindow::slotExport);
    exchangeRow->addWidget(import);
    exchangeRow->addWidget(exportButton);
    exchangeRow->addStretch();
    column->addLayout(exchangeRow);
    QPushButton* mail = button(Icon::Email, tr("email Meldung"), nullptr);
    connect(mail, &QPushButton::clicked, this, &OrvoMainWindow::slotEmail);
    column->addLayout(centred(mail));
    column->addSpacerItem(gap());
    return column;
}

QLayout* OrvoMainWindow::createRecordButtons()
{
    const QString tip = tr("<p>Mit den Knöpfen unter dieser Liste können die ausgewählten "
                           "Einträge gleichzeitig bearbeitet / gelöscht / dupliziert, bzw. ein "
                           "neuer Datensatz angelegt werden");
    // The buttons have no parent here; placing them in the row's layout gives them the widget that
    // layout ends up in.
    QPushButton* edit = button(Icon::DocumentOpen, OrvoBaseText::text(OrvoBaseText::Edit), nullptr);
    QPushButton* del = button(Icon::EditDelete, OrvoBaseText::text(OrvoBaseText::Delete), nullptr);
    QPushButton* neu = button(Icon::DocumentNew, MenuBarText::text(1), nullptr);
    QPushButton* copy =
        button(Icon::EditCopy, OrvoBaseText::text(OrvoBaseText::Duplicate), nullptr);
    connect(edit, &QPushButton::clicked, this, qOverload<>(&OrvoMainWindow::openSelected));
    connect(del, &QPushButton::clicked, this, &OrvoMainWindow::delSelected);
    connect(neu, &QPushButton::clicked, this, &OrvoMainWindow::openNew);
    connect(copy, &QPushButton::clicked, this, &OrvoMainWindow::copySelected);
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addStretch();
    for (QPushButton* b : {edit, del}) {
        b->setToolTip(tip);
        row->addWidget(b);
    }
    row->addStretch();
    row->addSpacing(20);
    for (QPushButton* b : {neu, copy}) {
        b->setToolTip(tip);
        row->addWidget(b);
    }
    row->addSpacing(20);
    row->addStretch();
    return row;
}

QLayout* OrvoMainWindow::createHelpButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addSpacing(20);
    QPushButton* help = button(Icon::Help, OrvoBaseText::text(OrvoBaseText::Help), nullptr);
    connect(help, SIGNAL(clicked()), parentWidget(), SLOT(help()));
    QPushButton* rules =
        button(Icon::RulesetBook, OrvoBaseText::text(OrvoBaseText::Reglement), nullptr);
    connect(rules, SIGNAL(clicked()), parentWidget(), SLOT(showReglement()));
    row->addWidget(help);
    row->addWidget(rules);
    row->addSpacing(20);
    return row;
}

QWidget* OrvoMainWindow::createMeldedaten()
{
    auto* group = new QGroupBox(tr("Meldedaten"));
    auto* row = new QHBoxLayout(group);
    auto* chooser = new VereinView(group, db, verein, true);
    wettkampf = new WettkampfEdit(group, &db, true, false);
    auto* contact = new AnsprechpartnerView(group, verein, true);
    row->addWidget(chooser);
    row->addWidget(wettkampf);
    row->addWidget(contact);
    connect(chooser, qOverload<>(&VereinView::vereinSelected), contact,
            &AnsprechpartnerView::updateAll);
    connect(chooser, &VereinView::singleVerein, sheetListing, &ACSheetListing::setSingleVerein);
    // The static_cast rests on the third tab being the SportlerListing made in createListings.
    connect(chooser, &VereinView::singleVerein, static_cast<SportlerListing*>(tabs->widget(2)),
            &SportlerListing::setSingleVerein);
    connect(chooser, &VereinView::focused, this, &OrvoMainWindow::editCurVerein);
    connect(contact, &AnsprechpartnerView::focused, this, &OrvoMainWindow::editCurVerein);
    return group;
}

QLayout* OrvoMainWindow::centred(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

void OrvoMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChanged();
    OrvoTouchArea::changeEvent(event);
}

void OrvoMainWindow::languageChanged()
{
    qDebug("OrvoMainWindow::languageChanged() Reglemnt=%p", static_cast<void*>(reglement));
    if (reglement) {
        reglementLabel->setText(OrvoBaseText::text(OrvoBaseText::Reglement) + ":<b> " +
                                reglement->extendedVersion() + "&nbsp;&nbsp;</b>");
        qDebug().noquote() << reglementLabel->text();
    }
    // The tab titles come from the listings, so a retranslated listing name reaches its tab here.
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto* listing = qobject_cast<OrvoDBListing*>(tabs->widget(i)))
            tabs->setTabText(i, listing->getName());
    }
}

OrvoDBListing* OrvoMainWindow::currentListing() const
{
    return qobject_cast<OrvoDBListing*>(tabs->currentWidget());
}

void OrvoMainWindow::openSelected(bool copy)
{
    // The record buttons act on whichever tab is current, and do nothing if it holds no listing.
    if (OrvoDBListing* listing = currentListing())
        listing->openSelected(copy);
}

void OrvoMainWindow::openSelected()
{
    openSelected(false);
}

void OrvoMainWindow::copySelected()
{
    openSelected(true);
}

void OrvoMainWindow::openNew()
{
    if (OrvoDBListing* listing = currentListing())
        listing->neu();
}

void OrvoMainWindow::delSelected()
{
    if (OrvoDBListing* listing = currentListing())
        listing->delSelected();
}

void OrvoMainWindow::setStarter()
{
    tabs->setCurrentIndex(0);
}

void OrvoMainWindow::setSportler()
{
    tabs->setCurrentIndex(2);
}

void OrvoMainWindow::setVereine()
{
    tabs->setCurrentIndex(3);
}

void OrvoMainWindow::editCurVerein()
{
    // A null editor shows nothing.
    if (VereinEdit* editor = VereinEdit::create(db, nullptr, verein.id, false))
        editor->showInFront();
}

bool OrvoMainWindow::selectedTeams(QList<int>& ids)
{
    ids.clear();
    // A team listing that cannot read the file in use yields no ids and false.
    if (!teamListing->readFromFileInUse())
        return false;
    teamListing->selectedTeams(ids);
    qDebug("OrvoMainWindow::selectedTeams: %d teams", int(ids.size()));
    return true;
}

void OrvoMainWindow::AkChangedAtExport() {}

int OrvoMainWindow::outputTyp() const
{
    return output->checkedId();
}

bool OrvoMainWindow::checkWettkampf()
{
    return auswahl->checkWettkampf(wettkampf->wettkampf());
}

void OrvoMainWindow::adaptTeamName(ACCompetitorSheet& sheetToRename)
{
    auswahl->adaptTeamName(sheetToRename);
}

void OrvoMainWindow::getExport(bool forExport)
{
    // starter is cleared first, so any early return leaves nothing to print or export.
    starter.clear();
    if (!sheetListing->readFromFileInUse() || !teamListing->readFromFileInUse())
        return;
    // Only an export or a registration printout checks the competition; sheet printouts do not.
    if (forExport && !checkWettkampf())
        return;
    const Competition competition = wettkampf->wettkampf();
    sheet.setCompetition(competition);
    QList<int> a;
    QList<int> b;
    sheetListing->listing(a, true);
    teamListing->selectedStarter(b);
    QList<int> ids = auswahl->chooseIds(a, b, sheetListing->getName(), teamListing->getName());
    auswahl->offerCurrent(ids, sheetListing->current());
    // Names are adapted only for an export to a valid competition, and verein.id decides the
    // question about the club's own athletes.
    auswahl->collect(ids, sheet, forExport && competition.isValid(), verein.id, starter);
}

bool OrvoMainWindow::selectForOutput()
{
    getExport(outputTyp() == OUTPUT_MELDUNG);
    return !starter.isEmpty();
}

void OrvoMainWindow::printAll()
{
    if (!selectForOutput())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Only an accepted dialog prints; printPreview then paints on the printer as the dialog left
    // it.
    PrinterDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printPreview(&printer);
}

void OrvoMainWindow::previewAll()
{
    if (!selectForOutput())
        return;
    PrintPreview preview(this);
    // The preview gets its pages from printPreview, which paints the starter list chosen above.
    connect(&preview, &PrintPreview::paintRequested, this, &OrvoMainWindow::printPreview);
    preview.exec();
}

void OrvoMainWindow::printPreview(QPrinter* printer)
{
    int page = 0;
    if (!printer)
        return;
    // The checked type is tested as a flag: a type sharing the training sheet's bit prints
    // landscape, and any other prints portrait.
    printer->setPageOrientation((outputTyp() & OUTPUT_TRAININGSBOGEN) ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    Ausgabe(painter, page, outputTyp());
    painter.end();
}

void OrvoMainWindow::Ausgabe(QPainter& painter, int& page, int typ)
{
    if (starter.isEmpty())
        return;
    // A typ of 0 means the type chosen in the print box.
    if (typ == 0)
        typ = outputTyp();
    const Competition competition = wettkampf->wettkampf();
    // The registration list comes first, then, for the sheet types, one sheet per entry. All are
    // painted with the same painter and a running page count.
    if (typ & OUTPUT_MELDUNG)
        MeldePrint(&db, reglement, competition, starter, verein).print(painter, page);
    if (!(typ & (OUTPUT_WERTUNGSBOGEN | OUTPUT_TRAININGSBOGEN)))
        return;
    // Printing uses a sheet of its own, so the member sheet used by the exporters is not touched.
    ACCompetitorSheet printed(db, reglement, competition);
    for (const ACCompetitorData& entry : qAsConst(starter)) {
        printed.setData(entry);
        ACSheetPrint(printed).print(painter, page);
    }
}

void OrvoMainWindow::slotExport()
{
    // lastExport stays empty unless this export wrote its file; slotEmail relies on that.
    lastExport.clear();
    sheet.setCompetition(wettkampf->wettkampf());
    getExport(true);
    if (starter.isEmpty())
        return;
    DateiDialog dialog(this, false, nullptr, DataExchange::FormatAnyXml, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString file = dialog.getFilename();
    const int format = dialog.getFormat(true);
    // A PDF goes through the painter; every other format goes through an XML exporter chosen in
    // exportXml.
    const bool written =
        format == DataExchange::FormatPdf ? exportPdf(file) : exportXml(file, format);
    if (written)
        lastExport = file;
}

// The file appears only complete: the printout goes to a temporary file
// first, which then takes the place of the target.
bool OrvoMainWindow::exportPdf(const QString& file)
{
    QTemporaryFile pdf;
    QString error;
    // The temporary file is opened only to create its name, then closed so the printer can write
    // it, and opened again to read the PDF.
    if (pdf.open()) {
        pdf.close();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf.fileName());
        printer.setPageOrientation(QPageLayout::Portrait);
        QPainter painter;
        if (painter.begin(&printer)) {
            int page = 0;
            // A PDF export holds the registration and the score sheets, whatever the print box
            // says.
            Ausgabe(painter, page, OUTPUT_WERTUNGSBOGEN | OUTPUT_MELDUNG);
            // saveFile reports its reason in error, which is shown below; the temporary file is
            // removed when pdf goes out of scope.
            if (painter.end() && pdf.open() && saveFile(file, pdf.readAll(), &error))
                return true;
        }
    }
    // Any failure, from opening the temporary file to saving, ends in this message; error stays
    // empty unless saveFile gave one.
    OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                        tr("Die PDF Datei <b>%1</b> konnte nicht geschrieben werden!<br><br>%2")
                            .arg(asRichText(file), asRichText(error)),
                        QMessageBox::Abort, QMessageBox::Abort);
    return false;
}

// A writer that refuses an entry writes nothing, so a file already at that
// name stays; the file counts as written only when the writer renewed it.
bool OrvoMainWindow::exportXml(const QString& file, int format)
{
    // The modification time before the export is what tells a renewed file from one left alone.
    const QFileInfo before(file);
    const QDateTime previous = before.exists() ? before.lastModified() : QDateTime();
    std::unique_ptr<MeldeExporter> exporter;
    // Plain and compressed XML share XmlExporter; every other format that reaches here goes to
    // KurasXmlExporter.
    if (format == DataExchange::FormatXml || format == DataExchange::FormatCompressedXml)
        exporter.reset(new XmlExporter(file, starter.size(), verein.id,
                                       format == DataExchange::FormatCompressedXml));
    else
        exporter.reset(new KurasXmlExporter(file, starter.size(), verein.id));
    if (!exporter->exportEntries(sheet, starter)) {
        OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                            tr("Der Export ist fehlgeschlagen!<br><br>") + exporter->message,
                            QMessageBox::Abort, QMessageBox::Abort);
        return false;
    }
    // The exporter is destroyed before the file is checked, so the check comes after all of its
    // work.
    exporter.reset();
    const QFileInfo after(file);
    // For example, a file that existed before and still has the same time counts as not written; a
    // new file or a changed time counts as written.
    return after.exists() && (!previous.isValid() || after.lastModified() != previous);
}

void OrvoMainWindow::slotEmail()
{
    // The export chooses, writes and reports the file; mail follows only when it left one.
    slotExport();
    // A failed or cancelled export leaves lastExport empty, and no mail is offered.
    if (lastExport.isEmpty() || !QFileInfo::exists(lastExport))
        return;
    const QString path = QFileInfo(lastExport).absoluteFilePath();
    OrvoMessageBox::ask(this, QMessageBox::Information, QStringLiteral("email Anhang"),
                        tr("Es wird jetzt Ihr email-Programm mit den benötigten Daten geöffnet. "
                           "Leider wird das automatische Anhängen von Dateien nicht von allen "
                           "Programmen unterstützt.<br><br>Prüfen Sie bitte, ob die Datei "
                           "<b>%1</b> angehängt ist.")
                            .arg(asRichText(path)));
    const QString competition = wettkampf->wettkampf().name;
    const QString body = tr("Sehr geehrte Damen und Herren,\n\nDer %1 meldet für %2 .\nIm Anhang "
                            "finden Sie die Meldedatei.\n\nMit sportlichem Gruss\n%3\n\n")
                             .arg(verein.name(), competition, verein.contact.Name());
    // When sendMail returns true the method ends here; otherwise the user is told where the file
    // is.
    if (SendMailMenu::sendMail({}, tr("email Meldung") + competition + verein.name(), body, {path}))
        return;
    OrvoMessageBox::ask(this, QMessageBox::Warning, QStringLiteral("email Anhang"),
                        tr("Das email-Programm konnte nicht gestartet werden.<br><br>Die "
                           "Meldedatei wurde gespeichert unter <b>%1</b>. Bitte hängen Sie sie "
                           "in Ihrem email-Programm von Hand an.")
                            .arg(asRichText(path)));
}
