#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>

struct xcb_connection_t;

// Another program on the X server of the tests in desktop/, with a
// connection of its own: it sees the screen as the server holds it, also
// while the program's window thread is held (a lock wait) and sends none of
// the program's requests along, as a look through the program's own
// connection would. Its calls return once the server has done what they
// ask; they may come from any thread, one at a time.
class OtherXClient
{
public:
    OtherXClient();
    ~OtherXClient();
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    bool isConnected() const;
    // A black window of this program over the rectangle of the screen, above
    // the program's windows (the window manager leaves it where it is).
    void cover(const QRect& area);
    // Takes the window away again, as the other program closes it.
    void uncover();
    // Destroys the program's window, as a tool may.
    void destroy(WId window);
    // Asks the window manager to move the program's window so that its
    // inside starts at the point, as a user dragging its title bar does.
    void move(WId window, const QPoint& inside);
    // Where the inside of the program's window lies on the screen now.
    QRect placeOf(WId window);
    // Where the window lies with the frame the window manager put around it.
    QRect frameOf(WId window);
    // The windows' frames' places in the stack of the screen's windows, from
    // the bottom up (larger is above).
    int stackPlaceOf(WId window);
    // The screen's pixels of the rectangle, as 32-bit RGB.
    QImage screen(const QRect& area);

private:
    void sync();
    QRect placeOfX(std::uint32_t window);
    std::uint32_t frameWindow(std::uint32_t window);
    std::uint32_t atom(const char* name);

    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
    std::uint32_t blackPixel = 0;
    std::uint32_t visual = 0;
    std::uint32_t covering = 0;
};
