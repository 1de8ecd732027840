// The tests that run the program's windows on a real X display of their own (the xcb platform,
// not offscreen): bare, or with `--window-manager=openbox` under openbox. A display that does not
// start fails the run.
#include "XDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "EventWait.h"
#include "ProgramRig.h"
#include "gui/ProgramStyle.h"

namespace ql::gui {

namespace {

constexpr int kStartMs = 10000;  // what the server and the window manager get to start

// Starts `args` (found on PATH) as a child that ends when this program ends.
pid_t spawn(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// The display number the server writes to `fd` once it takes connections, or "" when it ended
// or said nothing in time.
std::string readDisplayNumber(int fd)
{
    std::string number;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const int left = kStartMs - static_cast<int>(timer.elapsed());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) return {};
        char c = 0;
        if (::read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
}

// Starts an X server (Xvfb) of this program's own on a free display number, with one screen of
// `screen` ("1280x800x24") and, when `windowManager`, openbox on it, and points DISPLAY at it;
// both end with this program, also when it crashes. Returns what did not start, or "".
std::string startXDisplay(const std::string& screen, bool windowManager)
{
    // The server picks a free display number and writes it to the pipe: parallel runs never
    // take the same one.
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe for the X server's display number";
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const pid_t server = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"});
    ::close(fds[1]);
    const std::string number = server < 0 ? std::string() : readDisplayNumber(fds[0]);
    ::close(fds[0]);
    if (number.empty()) return "the X server (Xvfb) did not start: is the xvfb package installed?";
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    if (!windowManager) return {};

    // openbox runs its start-up command once it manages the screen.
    const QTemporaryDir folder;
    const QString ready = folder.filePath(QStringLiteral("ready"));
    const pid_t manager =
        spawn({"openbox", "--sm-disable", "--startup", "touch " + ready.toStdString()});
    QElapsedTimer timer;
    timer.start();
    while (manager > 0 && ::waitpid(manager, nullptr, WNOHANG) == 0 && !QFileInfo::exists(ready) &&
           timer.elapsed() < kStartMs)
        QThread::msleep(10);
    if (QFileInfo::exists(ready)) return {};
    return "the window manager (openbox) did not start on display :" + number +
           ": is the openbox package installed?";
}

}  // namespace

void Hand::click(QPoint at)
{
    moveTo(at);
    act(QStringLiteral("mousedown 1 sleep 0.06 mouseup 1"));
}

void Hand::drag(QPoint from, QPoint to)
{
    moveTo(from);
    QString steps = QStringLiteral("mousedown 1");
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint p = from + (to - from) * i / kSteps;
        steps += QStringLiteral(" sleep 0.08 mousemove %1 %2").arg(p.x()).arg(p.y());
    }
    act(steps + QStringLiteral(" sleep 0.15 mouseup 1"));
}

void Hand::moveTo(QPoint at)
{
    act(QStringLiteral("mousemove %1 %2 sleep 0.15").arg(at.x()).arg(at.y()));
}

void Hand::key(const QString& name)
{
    act(QStringLiteral("key ") + name);
}

bool settled(const std::function<bool()>& done, int restMs)
{
    const bool reached = waitUntil(done, 5000);
    QTest::qWait(restMs);
    return reached && done();
}

bool startedAndRead(ProgramRig& rig)
{
    rig.startUp();
    named(rig.window, "readButton").trigger();
    return waitUntil([&] { return rig.window.isActiveWindow(); });
}

// Runs xdotool with `steps`, handling the program's events until it ends.
void Hand::act(const QString& steps)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps.split(QLatin1Char(' ')));
    const bool ended = waitUntil([&] { return xdotool.state() == QProcess::NotRunning; });
    if (!ended) xdotool.kill();
    ASSERT_NE(xdotool.error(), QProcess::FailedToStart)
        << "xdotool did not start: is the xdotool package installed?";
    EXPECT_TRUE(ended) << "xdotool " << steps.toStdString() << " did not end";
    EXPECT_EQ(xdotool.exitCode(), 0) << "xdotool " << steps.toStdString() << ": "
                                     << xdotool.readAllStandardError().toStdString();
}

}  // namespace ql::gui

int main(int argc, char* argv[])
{
    bool windowManager = false;
    for (int i = 1; i < argc; ++i)
        windowManager |= std::string_view(argv[i]) == "--window-manager=openbox";
    const std::string failure = ql::gui::startXDisplay("1280x800x24", windowManager);
    if (!failure.empty()) {
        std::fprintf(stderr, "No X display for the tests: %s\n", failure.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ql::gui::ProgramStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
