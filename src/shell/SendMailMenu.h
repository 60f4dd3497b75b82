#pragma once

#include <QMenu>
#include <QStringList>
#include <QUrl>

class QAction;
class QActionGroup;

// The e-mail settings of the machine, and the hand-off of a prepared message
// to the user's mail program through a "mailto:" link. Mail programs differ
// in how they separate several addresses and in the keyword they accept for
// attachments, so both are platform settings chosen in this menu.
class SendMailMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SendMailMenu(QWidget* parent);

    // Opens the mail program with a message to these addresses; false when
    // no mail program took the message.
    static bool sendMail(const QStringList& to, const QString& subject, const QString& body,
                         const QStringList& attachments);
    // The link sendMail opens. Subject, body, addresses and paths are
    // percent-encoded, so no character of a name can end or extend a part.
    static QUrl mailUrl(const QStringList& to, const QString& subject, const QString& body,
                        const QStringList& attachments);
    // The character between several addresses; the first use stores ','.
    static QChar addressSeparator();
    // The attachment keyword; the first use stores "attach=".
    static QString attachKeyword();
    // Mail programs cut a text at '&' and stumble over double quotes.
    static QString escapeMailText(const QString& text);

public slots:
    void setSeparator(QAction* action);
    void setAttach(QAction* action);

protected:
    void changeEvent(QEvent* event) override;

private:
    QActionGroup* addChoices(const char* section, const QList<const char*>& texts,
                             const QVariantList& values, const QVariant& stored);
    QAction* addLabelled(QAction* action, const char* text);
    void relabel();

    // Every entry with the source text it is labelled from.
    QList<QPair<QAction*, const char*>> labels;
};
