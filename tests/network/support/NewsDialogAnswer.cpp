/*
 * Stands in for the user in front of the release-news dialog. A 5 ms timer checks for an active
 * modal dialog of the news dialog's type. Once one is up, it stores the dialog's label texts
 * followed by the text browser's plain text. It then sets the check box to the chosen value and
 * either accepts or rejects the dialog.
 */
#include "support/NewsDialogAnswer.h"

#include "network/UpdateNewsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTextBrowser>

NewsDialogAnswer::NewsDialogAnswer(bool download, bool dontInformAgain)
    : m_download(download), m_dontInformAgain(dontInformAgain)
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
    m_timer.start();
}

void NewsDialogAnswer::check()
{
    auto* dialog = qobject_cast<UpdateNewsDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    // findChild takes the first text browser, and below the first check box, that the dialog
    // holds.
    texts << dialog->findChild<QTextBrowser*>()->toPlainText();
    m_texts << texts;
    dialog->findChild<QCheckBox*>()->setChecked(m_dontInformAgain);
    if (m_download)
        dialog->accept();
    else
        dialog->reject();
}
