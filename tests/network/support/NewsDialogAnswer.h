#pragma once

#include <QStringList>
#include <QTimer>

// Stands in for the user in front of the release-news dialog: whenever one
// opens, it notes the dialog's texts, sets its check box and answers it.
class NewsDialogAnswer
{
public:
    NewsDialogAnswer(bool download, bool dontInformAgain);

    int answered() const { return m_texts.size(); }
    // The texts of each answered dialog: its labels, then the news as plain text.
    QStringList texts(int dialog) const { return m_texts.value(dialog); }

private:
    void check();

    bool m_download;
    bool m_dontInformAgain;
    QList<QStringList> m_texts;
    QTimer m_timer;
};
