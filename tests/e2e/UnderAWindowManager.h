#pragma once
// A test's own X server with openbox on it, for running the real program
// framed by a real window manager.

#include "support/X11Windows.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace pelnor::test {

class UnderAWindowManager : public ::testing::Test {
protected:
    PrivateXvfb Server{"1024x768x24"};
    PrivateWindowManager Manager{Server.DisplayName};
    TestDisplay Display{Server.DisplayName};
    ClientWindows Windows{Display};

    void SetUp() override {
        ASSERT_TRUE(Server.Running()) << "Xvfb did not start";
        ASSERT_TRUE(Manager.Running()) << "openbox did not start";
        ASSERT_TRUE(Display.Open());
    }

    // The environment of a program drawn on this server.
    QProcessEnvironment OnTheDisplay() const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(Server.DisplayName));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }
};

} // namespace pelnor::test
