#pragma once

#include <QFileIconProvider>

// The icons of the file chooser of the import/export dialog: exchange files
// by their format, and the computer, the removable media, the default
// exchange folder and the download folder by their role.
class IconProvider : public QFileIconProvider
{
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;

private:
    QIcon folderIcon(const QFileInfo& info) const;
    QIcon fileIcon(const QFileInfo& info) const;
};
