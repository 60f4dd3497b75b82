#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

// The window manager's request to close the top window while a modal box
// blocks it (an import's progress box or report): Qt drops such a request
// unseen, with no close event. Under X this filter finds it among the
// native events and hands it on, so that a close the program puts off while
// it is busy is not lost. It lets every event go on to Qt.
class BlockedCloseFilter : public QAbstractNativeEventFilter
{
public:
    // The X atoms that name the window manager's close request.
    struct Atoms
    {
        quint32 protocols = 0;
        quint32 deleteWindow = 0;
    };

    // Installed for the application until it ends; asked runs with each
    // request to close the window while a modal window is shown.
    BlockedCloseFilter(QWidget* window, std::function<void()> asked);
    ~BlockedCloseFilter() override;
    BlockedCloseFilter(const BlockedCloseFilter&) = delete;
    BlockedCloseFilter& operator=(const BlockedCloseFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

    // For tests, where no X server names the atoms: the filter takes these.
    static void useAtoms(const Atoms& atoms);

private:
    // Asked of the X server once, under X; none elsewhere.
    static Atoms& atoms();

    QPointer<QWidget> window;
    std::function<void()> asked;
};
