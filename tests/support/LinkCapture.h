#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the platform's URL opener while it lives: every mailto,
// http, https and file link the program asks to open is kept, none is opened.
class LinkCapture : public QObject
{
    Q_OBJECT

public:
    LinkCapture();
    ~LinkCapture() override;

    QList<QUrl> links() const { return captured; }
    void clear() { captured.clear(); }
    // From now on every link is refused, as on a machine without a program
    // for it: opening fails and nothing is kept. Qt warns of the missing
    // method that stands for the program.
    void refuse();

public slots:
    void open(const QUrl& url);

private:
    QList<QUrl> captured;
};
