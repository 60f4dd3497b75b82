#pragma once

#include <QDialog>

class QCheckBox;

// Tells of a newer version with its release news and, when the program offers
// downloads, asks whether to download and install it now (accepted: yes).
class UpdateNewsDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateNewsDialog(const QString& version, const QString& news, bool offerDownload,
                     const QString& newsPage);

    // The user does not want to hear of this version again.
    bool dontInformAgain() const;

private:
    QCheckBox* m_dontInform;
};
