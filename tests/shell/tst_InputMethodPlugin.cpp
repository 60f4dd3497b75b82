#include "shell/InputMethodPlugin.h"

#include <QApplication>
#include <QtTest>

class TestInputMethodPlugin : public QObject
{
    Q_OBJECT

private slots:
    void findsInstalledPluginsByTheirKey()
    {
        // Qt's compose plug-in is installed with Qt's GUI library here; the
        // virtual keyboard is not.
        QVERIFY(InputMethodPlugin::exists("compose"));
        QVERIFY(!InputMethodPlugin::exists("Compose"));
        QVERIFY(!InputMethodPlugin::exists("vkim"));
    }

    void requestedIsTheEnvironmentValue()
    {
        qputenv("QT_IM_MODULE", "vkim");
        QCOMPARE(InputMethodPlugin::requested(), QString("vkim"));
        qunsetenv("QT_IM_MODULE");
        QCOMPARE(InputMethodPlugin::requested(), QString());
    }
};

QTEST_MAIN(TestInputMethodPlugin)
#include "tst_InputMethodPlugin.moc"
