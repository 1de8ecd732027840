#include "XDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <filesystem>

#include "EventWait.h"

extern char** environ;

namespace ql::gui {

namespace {

constexpr int kStartMs = 10000;  // what the server and the window manager get to start

// Starts `args` (found on PATH); -1 when it could not.
int spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool running(int pid)
{
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// Asks `pid` to end and waits for it, at most two seconds, before ending it outright.
void stop(int pid)
{
    if (pid < 0) return;
    ::kill(pid, SIGTERM);
    QElapsedTimer timer;
    timer.start();
    while (running(pid) && timer.elapsed() < 2000) QThread::msleep(10);
    if (running(pid)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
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

}  // namespace

XDisplay::XDisplay(const std::string& screen, bool windowManager)
{
    // The server picks a free display number and writes it to the pipe: parallel runs never
    // take the same one.
    int fds[2];
    if (::pipe(fds) != 0) {
        failure_ = "no pipe for the X server's display number";
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server_ = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"});
    ::close(fds[1]);
    const std::string number = server_ < 0 ? std::string() : readDisplayNumber(fds[0]);
    ::close(fds[0]);
    if (number.empty()) {
        failure_ = "the X server (Xvfb) did not start: is the xvfb package installed?";
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    if (!windowManager) return;

    // openbox runs its start-up command once it manages the screen.
    char folder[] = "/tmp/ql240-xdisplay-XXXXXX";
    if (!::mkdtemp(folder)) {
        failure_ = "no folder for the window manager's start-up mark";
        return;
    }
    readyFile_ = std::string(folder) + "/ready";
    manager_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + readyFile_});
    QElapsedTimer timer;
    timer.start();
    while (manager_ >= 0 && running(manager_) && !std::filesystem::exists(readyFile_) &&
           timer.elapsed() < kStartMs)
        QThread::msleep(10);
    if (manager_ < 0 || !std::filesystem::exists(readyFile_))
        failure_ = "the window manager (openbox) did not start on display :" + number +
                   ": is the openbox package installed?";
}

XDisplay::~XDisplay()
{
    stop(manager_);
    stop(server_);
    if (!readyFile_.empty())
        std::filesystem::remove_all(std::filesystem::path(readyFile_).parent_path());
}

void Hand::click(QPoint at)
{
    act(QStringLiteral("mousemove %1 %2 sleep 0.15 mousedown 1 sleep 0.06 mouseup 1")
            .arg(at.x())
            .arg(at.y()));
}

void Hand::drag(QPoint from, QPoint to)
{
    QString steps =
        QStringLiteral("mousemove %1 %2 sleep 0.15 mousedown 1").arg(from.x()).arg(from.y());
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
