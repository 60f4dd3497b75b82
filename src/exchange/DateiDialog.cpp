/*
 * Builds and runs the modal import/export dialog: a format chooser filled from a str2enum table, a
 * name line with a browse button that opens a non-native file chooser, an optional interactive
 * toggle that writes through the caller's flag, and OK and Cancel. OK goes through done, which
 * puts bare names in the default exchange folder and then runs checkImport or checkExport. Only
 * acceptName closes the dialog as accepted, after writing the final name back into the line so
 * getFilename returns it. usableFileName is a separate static helper that turns a typed name into
 * one that file systems accept.
 */
#include "exchange/DateiDialog.h"

#include "exchange/IconProvider.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "widgets/MenuBarText.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/OrvoTouchArea.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// Each filter ends with ";;" so BrowseFile can append the catch-all filter; formats without a
// case, such as FormatUnknown or FormatTrainingTimes, offer only that catch-all.
QString filterFor(DataExchange::EXTERNAL_FORMAT format)
{
    switch (format) {
    case DataExchange::FormatKurasMe5:
        return QStringLiteral("Kuras (*.ME5 *.me5);;");
    case DataExchange::FormatKurasXml:
        return QStringLiteral("Kuras (*.XML *.xml);;");
    case DataExchange::FormatXml:
        return QStringLiteral("Orvo/Tarv (*.xml *.XML);;");
    case DataExchange::FormatCompressedXml:
        return QStringLiteral("Tarv compressed (*.xqz *.XQZ);;");
    case DataExchange::FormatAnyXml:
        return QStringLiteral("Tarv  (*.xml *.XML *.xqz *.XQZ);;");
    case DataExchange::FormatPdf:
        return QStringLiteral("PDF (*.pdf *.PDF);;");
    case DataExchange::FormatJudgementCsv:
    case DataExchange::FormatDulmCsv:
        return QStringLiteral("CVS-Export (*.csv *.CSV);;");
    case DataExchange::FormatJudgementXls:
        return QStringLiteral("Excel-Export (*.xls *.XLS);;");
    case DataExchange::FormatDatabase:
        return QStringLiteral("Tarv/Tolme-Qt Datanbank (*.ldb *.LDB);;");
    case DataExchange::FormatHKG:
        return QStringLiteral("HKG - CAHK (*.xls *.XLS *.xlsx *.XLSX);;");
    case DataExchange::FormatDulmXml:
        return QStringLiteral("Xml Meldung (*.XML *.xml);;");
    default:
        return QString();
    }
}

QPushButton* commonButton(OrvoBaseText::OrvoBaseText_enum text, QWidget* parent)
{
    return new QPushButton(OrvoBaseText::text(text), parent);
}

// Through decomposition and composition, so that a name typed with
// combining marks gets the same characters as one typed precomposed.
QString composed(const QString& text)
{
    return QString::fromUtf8(text.normalized(QString::NormalizationForm_D).toUtf8())
        .normalized(QString::NormalizationForm_C);
}

// The replacements are case-sensitive, so each capital umlaut needs its own pair; for example,
// "Größe" becomes "Groesse".
QString withGermanLettersWrittenOut(QString text)
{
    const QList<QPair<QString, QString>> letters{{"ö", "oe"}, {"ä", "ae"}, {"ü", "ue"}, {"Ö", "Oe"},
                                                 {"Ä", "Ae"}, {"Ü", "Ue"}, {"ß", "ss"}};
    for (const auto& letter : letters)
        text.replace(letter.first, letter.second, Qt::CaseSensitive);
    return composed(text.normalized(QString::NormalizationForm_D));
}
} // namespace

DateiDialog::DateiDialog(QWidget* parent, bool import, const str2enum* table,
                         DataExchange::EXTERNAL_FORMAT format, bool* interactive)
    : QDialog(parent), import(import), interactive(interactive)
{
    setModal(true);
    auto* area = new OrvoTouchArea(this);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    setWindowTitle(QString::asprintf("%s %s Dialog", "Tarv2008-Qt", import ? "Import" : "Export"));
    layout->addWidget(new QLabel(tr("Wählen Sie bitte Format und Name der Datei aus."), content));
    // Row 0 holds the format, row 1 the name and browse button, row 2 the optional interactive
    // button, and row 3 OK and Cancel; column 1 takes the extra width.
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setColumnStretch(1, 10);
    layout->addLayout(grid, 10);

    grid->addWidget(new QLabel(tr("Format:"), content), 0, 0, Qt::AlignRight);
    chooser = new OrvoDBSelector(content, 0, 0);
    // A table given by the caller wins; otherwise the import or export list is used, and the
    // chooser starts on the given format.
    fillChooser(table ? table : import ? importFormats : exportFormats, format);
    chooser->adjustSize();
    grid->addWidget(chooser, 0, 1, Qt::AlignLeft);

    grid->addWidget(new QLabel(MenuBarText::text(0) + QLatin1Char(':'), content), 1, 0,
                    Qt::AlignRight);
    nameLine = new QLineEdit(content);
    nameLine->setObjectName(QStringLiteral("filename"));
    nameLine->setFocus();
    // The name line is at least as wide as the chooser, which is why the chooser is sized first.
    nameLine->setMinimumWidth(chooser->sizeHint().width());
    nameLine->setInputMethodHints(Qt::ImhNoPredictiveText);
    grid->addWidget(nameLine, 1, 1, Qt::AlignLeft);
    QPushButton* browse = commonButton(OrvoBaseText::Browse, content);
    connect(browse, &QPushButton::clicked, this, &DateiDialog::BrowseFile);
    grid->addWidget(browse, 1, 2, Qt::AlignLeft);

    // Without a flag pointer there is no button, and setInteractive and toggleInteractiv then
    // change nothing.
    if (interactive) {
        interactiveButton = new QRadioButton(tr("interactive"), content);
        interactiveButton->setChecked(*interactive);
        connect(interactiveButton, &QRadioButton::toggled, this, &DateiDialog::toggleInteractiv);
        grid->addWidget(interactiveButton, 2, 1, Qt::AlignLeft);
    }

    QPushButton* ok = commonButton(OrvoBaseText::Ok, content);
    // As the default button, Enter triggers accept, which ends in the checks of done.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 3, 1, Qt::AlignRight);
    QPushButton* cancel = commonButton(OrvoBaseText::Cancel, content);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(cancel, 3, 2, Qt::AlignLeft);

    area->setWidget(content);
    adjustSize();
}

void DateiDialog::fillChooser(const str2enum* table, DataExchange::EXTERNAL_FORMAT format)
{
    entries.setAutoDelete(true);
    // The loop stops at the first row with a null text, so every table needs such a closing row.
    for (const str2enum* row = table; row->text; ++row)
        entries.append(new OrvoDBString(QString::fromUtf8(row->text), row->format));
    chooser->setStringList(entries);
    chooser->setCurrentID(format);
}

bool DateiDialog::offers(DataExchange::EXTERNAL_FORMAT format) const
{
    // A linear search over the listed entries, so a detected format the chooser does not list,
    // such as FormatUnknown, never becomes its current one.
    for (const OrvoDBString* entry : entries) {
        if (entry->id == format)
            return true;
    }
    return false;
}

DataExchange::EXTERNAL_FORMAT DateiDialog::getFormat(bool onlyIfAccepted)
{
    if (onlyIfAccepted && result() != QDialog::Accepted)
        return DataExchange::FormatUnknown;
    // Without onlyIfAccepted this returns the chooser's current format even while the dialog is
    // open, which BrowseFile and getExtention rely on.
    return DataExchange::EXTERNAL_FORMAT(chooser->currentID());
}

QString DateiDialog::getFilename() const
{
    qDebug() << "DateiDialog::getFilename" << nameLine->text();
    return result() == QDialog::Accepted ? nameLine->text() : QString();
}

void DateiDialog::setFilename(const QString& name)
{
    nameLine->setText(name);
    // Export dialogs keep the chosen format; an import detects it from suffix and content, so
    // "stand.ldb" selects the database format if it is offered.
    if (!import)
        return;
    const DataExchange::EXTERNAL_FORMAT format = DataExchange::detectFormat(QFileInfo(name));
    if (offers(format))
        chooser->setCurrentID(format);
}

void DateiDialog::setPath(QString folder)
{
    // Adds the trailing "/" so startFolder ends like defaultPath; an empty folder stays empty and
    // is then left out of the side bar.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    startFolder = folder;
}

void DateiDialog::setInteractive(bool on)
{
    if (interactiveButton)
        interactiveButton->setChecked(on);
}

QString DateiDialog::defaultPath()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Dirudazi");
    // mkpath also succeeds when the folder exists, so every call may create it on demand.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

const char* DateiDialog::getExtention()
{
    // Follows the format currently chosen, accepted or not; an out-of-range format gives an empty
    // suffix.
    return DataExchange::defaultSuffix(getFormat(false));
}

QString DateiDialog::suffix()
{
    return QString::fromLatin1(getExtention());
}

void DateiDialog::toggleInteractiv(bool checked)
{
    qDebug("DateiDialog::toggleInteractiv=%d", checked ? 1 : 0);
    if (interactive)
        *interactive = checked;
}

QList<QUrl> DateiDialog::places(const QString& start) const
{
    const QFileInfo startInfo(start);
    // A start that names a file contributes its folder; a start that names a folder contributes
    // the folder itself.
    QList<QUrl> urls{QUrl::fromLocalFile(startInfo.isDir() ? start : startInfo.absolutePath())};
    if (!startFolder.isEmpty())
        urls << QUrl::fromLocalFile(startFolder);
    urls << QUrl::fromLocalFile(defaultPath())
         << QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
         << QUrl(QStringLiteral("file:"));
    // Removable media folders are listed only where they exist.
    for (const QString& media : {QStringLiteral("/media"), QStringLiteral("/run/media")}) {
        if (QFileInfo::exists(media))
            urls << QUrl::fromLocalFile(media);
    }
    return urls;
}

void DateiDialog::BrowseFile()
{
    IconProvider icons;
    const QString caption = import ? tr("Auswahl der Importdatei") : tr("Auswahl der Exportdatei");
    const QString typed = nameLine->text();
    // A bare name lands in the exchange folder (see done), so the chooser
    // looks there too.
    const QString start = QDir(defaultPath()).absoluteFilePath(typed);
    // The filter of the chosen format comes first, so the chooser opens filtered to it.
    QFileDialog fileChooser(this, caption, start,
                            filterFor(getFormat(false)) + QStringLiteral("Alle Dateien (*)"));
    // The overwrite question is left to checkExport, and the non-native dialog is the one that
    // uses the icon provider and side bar set below.
    fileChooser.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    // An import may pick only existing files; an export may name new ones.
    fileChooser.setFileMode(import ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fileChooser.setViewMode(QFileDialog::List);
    fileChooser.setIconProvider(&icons);
    fileChooser.setSidebarUrls(places(start));
    if (!runFileChooser(fileChooser) || fileChooser.selectedFiles().isEmpty())
        return;
    // Goes through setFilename, so an import also switches to the picked file's format.
    setFilename(fileChooser.selectedFiles().first());
    qDebug() << nameLine->text();
}

bool DateiDialog::runFileChooser(QFileDialog& fileChooser)
{
    return fileChooser.exec() == QDialog::Accepted;
}

void DateiDialog::warn(const QString& text)
{
    OrvoMessageBox::ask(this, QMessageBox::Warning, QString(), text, QMessageBox::Ok);
}

void DateiDialog::done(int r)
{
    if (r != QDialog::Accepted) {
        // Cancel and other results close at once, without checks.
        QDialog::done(r);
        return;
    }
    QString name = nameLine->text();
    if (name.isEmpty()) {
        warn(tr("keine Datei ausgewählt"));
        // Returning without QDialog::done keeps the dialog open for another try.
        return;
    }
    // A bare name that does not exist relative to the working folder goes into the exchange
    // folder, so "liste.csv" becomes defaultPath() followed by "liste.csv"; names with a "/" are
    // kept.
    if (!QFileInfo::exists(name) && !name.contains(QLatin1Char('/')))
        name.prepend(defaultPath());
    if (import)
        checkImport(name);
    else
        checkExport(name);
}

void DateiDialog::checkImport(QString name)
{
    // The suffix is tried only when the name as typed is missing, so an existing file with another
    // suffix is read as named.
    if (!QFileInfo::exists(name) && !suffix().isEmpty())
        FileExtention(name, suffix());
    const QFileInfo file(name);
    // A folder of that name is no file to read.
    if (!file.isFile())
        warn(tr("die angegebene Datei existiert nicht"));
    else if (!file.isReadable())
        warn(tr("die Datei ist nicht lesebar"));
    else
        acceptName(name);
}

void DateiDialog::checkExport(QString name)
{
    // The suffix step comes before the existence test, so the overwrite question is about the name
    // that will be written.
    if (!suffix().isEmpty())
        FileExtention(name, suffix());
    if (!QFileInfo::exists(name)) {
        acceptName(name);
        return;
    }
    // Abort keeps the dialog open with the name unchanged.
    if (OrvoMessageBox::ask(this, QMessageBox::Information, windowTitle(),
                            asRichText(OrvoBaseText::text(OrvoBaseText::FileExists).arg(name)),
                            QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Yes,
                            QMessageBox::Abort) == QMessageBox::Abort)
        return;
    // The old file stays until the writer puts the complete new one in its
    // place, so that a refused or failed export loses nothing.
    if (canReplace(name)) {
        acceptName(name);
        return;
    }
    OrvoMessageBox::ask(
        this, QMessageBox::Information, windowTitle(),
        tr("Die Datei <b>%1 kann nicht überschrieben werden</b>!<br><br>Entweder es fehlen die "
           "benötigten <b>Rechte</b>, oder die Datei wird von einem <b>anderen Programm "
           "verwendet</b>.")
            .arg(asRichText(name)),
        QMessageBox::Ok);
}

bool DateiDialog::canReplace(const QString& name)
{
    const QFileInfo file(name);
    // A folder of that name is refused, and the containing folder must be writable too for the new
    // file to take the old one's place.
    return file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

void DateiDialog::acceptName(const QString& name)
{
    // The line gets the completed name, so getFilename returns the path with folder and suffix.
    nameLine->setText(name);
    // Calls the base class, so the checks in done are not run again.
    QDialog::done(QDialog::Accepted);
}

QString DateiDialog::usableFileName(const QString& name, bool ask)
{
    const QString simplified = name.simplified();
    // If composing changes the text, the name had combining marks and takes the spelled-out path
    // instead.
    QString result = composed(simplified);
    const bool recomposed = result != simplified;
    if (recomposed)
        result = withGermanLettersWrittenOut(simplified);
    if (result.startsWith(QLatin1String("./")))
        result.remove(0, 2);
    result.remove(QChar(0));
    result.remove(QRegularExpression(QStringLiteral("[?`´~]")));
    result.replace(QRegularExpression(QStringLiteral("[ /:*\"<>|']")), QStringLiteral("_"));
    // For example, "./Lauf 1: A/B?.csv" loses "./" and "?", becomes "Lauf_1__A_B.csv", and then
    // "Lauf_1_A_B.csv".
    result.replace(QRegularExpression(QStringLiteral("[_]{2,}")), QStringLiteral("_"));
    // Without ask, or when nothing changed, the result is returned without a question.
    if (!ask || (result == simplified && !recomposed))
        return result;
    const auto answer = OrvoMessageBox::ask(
        nullptr, QMessageBox::Information, QCoreApplication::translate("DateiDialog", "Dateiname"),
        tr("Der Dateiname wurde korrigiert: <br>%1 --> <br><b>%2</b><br><br>Wollen Sie diesen "
           "Namen verwenden?")
            .arg(asRichText(name), asRichText(result)),
        QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Yes, QMessageBox::Abort);
    // Abort gives an empty name, which stands for the refusal.
    return answer == QMessageBox::Abort ? QString() : result;
}
