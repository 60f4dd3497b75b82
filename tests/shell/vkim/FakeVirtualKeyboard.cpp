#include <QObject>

// Stands in for the virtual keyboard's input-method plug-in: it carries the
// plug-in's metadata and nothing else.
class FakeVirtualKeyboard : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPlatformInputContextFactoryInterface.5.1" FILE
                          "vkim.json")
};

#include "FakeVirtualKeyboard.moc"
