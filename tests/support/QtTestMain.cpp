// main() of every Qt test program: a QApplication, so widgets can be made as
// well as sockets run, on the offscreen platform unless the environment names
// another one (test discovery runs the program without the tests' environment).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test reaches the tester's desktop bus, and so its keyring: a bus that
    // is not there, unless a test puts its own private one in place.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelnor-tests-have-no-desktop-bus");
    QApplication app(argc, argv);
    // Windows are closed and made again from test to test; only the test's end ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
