/*
 * Builds a settings menu with two exclusive groups of checkable entries, one for the address
 * separator and one for the attachment keyword; triggering an entry writes its data to QSettings,
 * and the static helpers read these settings back to build a mailto link. Entries are created with
 * empty text and recorded with their untranslated source text, so relabel can translate them again
 * on each language change. A setting read before it was ever chosen shows a notice, stores the
 * default and returns it, so later reads stay silent.
 */
#include "shell/SendMailMenu.h"

#include "storage/OrvoMessageBox.h"

#include <QActionGroup>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>

namespace {

const char* const separatorKey = "MailSeparator";
const char* const attachKey = "MailAttach";

// Characters in keep stay as they are; letters, digits and "-._~" are never encoded by
// QUrl::toPercentEncoding.
QByteArray encoded(const QString& text, const QByteArray& keep = QByteArray())
{
    return QUrl::toPercentEncoding(text, keep);
}

// Attachment paths are written absolute and with the platform's separators, such as backslashes on
// Windows.
QString nativePath(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

void tellDefault(const QString& text)
{
    OrvoMessageBox::ask(nullptr, QMessageBox::Information, QString(), text);
}

} // namespace

SendMailMenu::SendMailMenu(QWidget* parent) : QMenu(parent)
{
    // Each group starts with the entry whose data matches the stored setting checked; with nothing
    // stored, no entry is checked.
    const QSettings settings;
    QActionGroup* separators =
        addChoices(QT_TR_NOOP("Adressen Trennzeichen"),
                   {QT_TR_NOOP("Komma (Standard)"), QT_TR_NOOP("Semikolon (Outlook)")},
                   {QChar(','), QChar(';')}, settings.value(separatorKey));
    connect(separators, &QActionGroup::triggered, this, &SendMailMenu::setSeparator);
    QActionGroup* keywords =
        addChoices(QT_TR_NOOP("Anhang"), {QT_TR_NOOP("attach="), QT_TR_NOOP("attachment=")},
                   {"attach=", "attachment="}, settings.value(attachKey));
    connect(keywords, &QActionGroup::triggered, this, &SendMailMenu::setAttach);
    relabel();
}

void SendMailMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        relabel();
    QMenu::changeEvent(event);
}

void SendMailMenu::relabel()
{
    // A menu placed by order key is labelled by its key.
    if (!menuAction()->data().isValid())
        setTitle(tr("Email"));
    // Sections and choice entries alike are in labels, in creation order, and tr runs on each
    // stored source text every time.
    for (const auto& label : qAsConst(labels))
        label.first->setText(tr(label.second));
}

QAction* SendMailMenu::addLabelled(QAction* action, const char* text)
{
    labels << qMakePair(action, text);
    return action;
}

// texts and values pair by index, so values needs at least as many items as texts; the section
// header comes first, then one entry per text.
QActionGroup* SendMailMenu::addChoices(const char* section, const QList<const char*>& texts,
                                       const QVariantList& values, const QVariant& stored)
{
    addLabelled(addSection(QString()), section);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < texts.size(); ++i) {
        QAction* action = addLabelled(addAction(QString()), texts.at(i));
        action->setCheckable(true);
        action->setData(values.at(i));
        // Comparing as strings lets a stored QChar ',' match the QChar data, and a stored
        // "attach=" match its string.
        action->setChecked(stored.isValid() && stored.toString() == values.at(i).toString());
        group->addAction(action);
    }
    return group;
}

void SendMailMenu::setSeparator(QAction* action)
{
    // Stored as a QChar; addressSeparator reads it back as a string and takes its first character.
    if (action)
        QSettings().setValue(separatorKey, action->data().toChar());
}

void SendMailMenu::setAttach(QAction* action)
{
    if (action)
        QSettings().setValue(attachKey, action->data().toString());
}

QChar SendMailMenu::addressSeparator()
{
    const QString stored = QSettings().value(separatorKey).toString();
    if (!stored.isEmpty())
        return stored.at(0);
    tellDefault(tr("Das Trennzeichen für mehrere Mailadressen wurde noch nicht konfiguriert!<p>Es "
                   "wird das Standard Komma verwendet. Unter 'Menu - Einstellungen - Email' können "
                   "Sie dies ggf. anpassen."));
    // Storing the default makes the notice appear only on the first read.
    QSettings().setValue(separatorKey, QChar(','));
    return ',';
}

QString SendMailMenu::attachKeyword()
{
    const QString stored = QSettings().value(attachKey).toString();
    if (!stored.isEmpty())
        return stored;
    tellDefault(tr("Das Schlüsselwort für den Anhang wurde noch nicht konfiguriert!<p>Es wird "
                   "'attach=' verwendet. Unter 'Menu - Einstellungen - Email' können Sie dies "
                   "ggf. anpassen."));
    QSettings().setValue(attachKey, QStringLiteral("attach="));
    return QStringLiteral("attach=");
}

QString SendMailMenu::escapeMailText(const QString& text)
{
    QString escaped = text;
    escaped.replace('&', '+');
    escaped.replace('"', '\'');
    return escaped;
}

QUrl SendMailMenu::mailUrl(const QStringList& to, const QString& subject, const QString& body,
                           const QStringList& attachments)
{
    // Asked first, so on a first use the separator notice comes before the one for the attachment
    // keyword.
    const QChar separator = addressSeparator();
    QStringList recipients;
    for (const QString& address : to)
        recipients << QString::fromLatin1(encoded(address, "@"));

    QString text = escapeMailText(body);
    // The paths are also listed in the body, so they show even where the mail program ignores the
    // attachment keyword.
    if (!attachments.isEmpty())
        text += QStringLiteral("\n\nAttachment:");
    for (const QString& file : attachments)
        text += '\n' + nativePath(file);

    QByteArray link = "mailto:" + recipients.join(separator).toLatin1();
    // '+' and '\'' are kept, so the replacements made by escapeMailText appear in the message as
    // typed characters.
    link += "?subject=" + encoded(escapeMailText(subject), "+'");
    link += "&body=" + encoded(text, "+'");
    for (const QString& file : attachments)
        link += '&' + attachKeyword().toUtf8() + encoded(nativePath(file), "/:");
    // TolerantMode takes the already encoded bytes without encoding them again.
    return QUrl::fromEncoded(link, QUrl::TolerantMode);
}

bool SendMailMenu::sendMail(const QStringList& to, const QString& subject, const QString& body,
                            const QStringList& attachments)
{
    const QUrl url = mailUrl(to, subject, body, attachments);
    qDebug().noquote() << "sendMail:" << url.toString(QUrl::FullyEncoded);
    // False when no handler accepted the link.
    return QDesktopServices::openUrl(url);
}
