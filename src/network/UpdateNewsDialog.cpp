/*
 * Lays out a parentless dialog from top to bottom: the version headline, the news in a
 * NewsBrowser, a link to the news page, the optional download question, the checkbox and the
 * buttons. The caller learns the user's choice from exec's result and from dontInformAgain.
 */
#include "network/UpdateNewsDialog.h"

#include "network/NewsBrowser.h"
#include "network/WebLink.h"
#include "storage/OrvoHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UpdateNewsDialog::UpdateNewsDialog(const QString& version, const QString& news, bool offerDownload,
                                   const QString& newsPage)
    : QDialog(nullptr),
      m_dontInform(new QCheckBox(tr("über diese Version nicht mehr informieren."), this))
{
    auto* layout = new QVBoxLayout(this);
    // The version text goes through asRichText before it enters the rich-text label.
    layout->addWidget(
        new QLabel(tr("Es steht die neue Software Version <b>%1</b> zur Verfügung.<br>")
                       .arg(asRichText(version)),
                   this));
    auto* browser = new NewsBrowser(this);
    browser->setHtml(news);
    layout->addWidget(browser);
    // anchor writes a non-web news page address as plain text, and connectLabel sends clicks
    // through WebLink::open.
    auto* link = new QLabel(tr("Alle Informationen zur neuen Version finden Sie unter:<br>%1")
                                .arg(WebLink::anchor(newsPage, newsPage)),
                            this);
    WebLink::connectLabel(link);
    layout->addWidget(link);
    if (offerDownload)
        layout->addWidget(new QLabel(
            "<p>" + tr("Möchten Sie das <b>Update jetzt herunterladen und installieren?</b>"),
            this));
    layout->addSpacing(10);
    layout->addWidget(m_dontInform);
    layout->addSpacing(10);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(10);
    if (offerDownload) {
        auto* yes = new QPushButton(tr("Ja"), this);
        auto* no = new QPushButton(tr("Nein"), this);
        connect(yes, &QPushButton::clicked, this, &QDialog::accept);
        connect(no, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(yes);
        buttons->addSpacing(10);
        buttons->addWidget(no);
    } else {
        // With no download offered, the only button rejects, so the caller never gets an accepted
        // dialog and starts no download.
        auto* ok = new QPushButton(tr("OK"), this);
        connect(ok, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(ok);
    }
    buttons->addStretch(10);
    layout->addLayout(buttons);
}

bool UpdateNewsDialog::dontInformAgain() const
{
    return m_dontInform->isChecked();
}
