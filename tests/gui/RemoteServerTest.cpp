// The remote-command socket, driven by real QLocalSocket clients: the line protocol, the
// order of answers, several clients during a READ, long and binary lines, clients that stop
// sending or leave, clients beyond the cap, a socket that stopped listening, and where and how
// the socket is created. Every wait is bounded.
// The simulator comes before Qt: Qt's "signals" keyword would clash with its input signals.
#include "OperationsRig.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "EventWait.h"
#include "ProgramRig.h"
#include "gui/RemoteClient.h"
#include "gui/RemoteServer.h"

using namespace ql;
using namespace ql::testing;
using ql::gui::RemoteClient;
using ql::gui::RemoteServer;
using ql::gui::waitUntil;

namespace {

struct Client {
    QLocalSocket socket;

    bool open(const QString& path)
    {
        socket.connectToServer(path);
        return waitUntil([&] { return socket.state() == QLocalSocket::ConnectedState; });
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // The next answer line without its LF; nullopt when none came in time.
    std::optional<std::string> answer(int timeoutMs = 10000)
    {
        if (!waitUntil([&] { return socket.canReadLine(); }, timeoutMs)) return std::nullopt;
        QByteArray line = socket.readLine();
        line.chop(1);
        return line.toStdString();
    }
    std::optional<std::string> ask(const QByteArray& line)
    {
        send(line + "\n");
        return answer();
    }
};

std::vector<std::string> fields(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        out.push_back(text.substr(start, comma - start));
    EXPECT_EQ(start, text.size());
    return out;
}

// A connection on its own descriptor, which tells the end of the connection from a reset.
struct RawClient {
    explicit RawClient(const QString& path)
    {
        sockaddr_un address{AF_UNIX, {}};
        const QByteArray name = QFile::encodeName(path);
        std::copy(name.cbegin(), name.cend(), address.sun_path);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~RawClient() { ::close(fd); }
    // What arrives, then "(end)", "(reset)" or, when neither comes in time, "(no end)".
    std::string readToEnd()
    {
        std::string got, end = "(no end)";
        waitUntil([&] {
            char bytes[256];
            const ssize_t n = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
            if (n > 0) got.append(bytes, static_cast<std::size_t>(n));
            if (n == 0 || (n < 0 && errno != EAGAIN)) end = n == 0 ? "(end)" : "(reset)";
            return end != "(no end)";
        });
        return got + end;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

struct ServerRig {
    explicit ServerRig(char decimalSign = '.', int clientCap = RemoteServer::clientCapFromLimit())
        : ops({}, decimalSign), server(ops.remote, clientCap)
    {
        path = dir.path() + "/remote";
        listening = server.listen(path);
    }
    OperationsRig ops;
    RemoteServer server;
    QTemporaryDir dir;
    QString path;
    bool listening = false;
};

}  // namespace

TEST(RemoteServer, ReadThenBinaryChannelGivesTheRecordAndTheUntransferredElement)
{
    ServerRig t;
    ASSERT_TRUE(t.listening) << t.server.errorString().toStdString();
    Client c;
    ASSERT_TRUE(c.open(t.path));
    EXPECT_EQ(c.ask("REQUEST data"), "");
    EXPECT_EQ(c.ask("EXECUTE READ"), "OK");
    EXPECT_EQ(c.ask("REQUEST data"), "ready");
    EXPECT_EQ(c.ask("EXECUTE GETBINCHA"), "OK");
    const auto answer = c.ask("REQUEST data");
    ASSERT_TRUE(answer);
    const auto codes = fields(*answer);
    ASSERT_EQ(codes.size(), 2048u);
    const auto record = t.ops.sim.instrument().channelRecord(1);
    for (std::size_t i = 0; i < 2047; ++i) ASSERT_EQ(codes[i], std::to_string(record[i])) << i;
    EXPECT_EQ(codes[2047], "0");  // element 2048 is never transferred: still its start value

    t.ops.state.waves.waveCh1[2048] = 11;
    EXPECT_EQ(c.ask("EXECUTE READ"), "OK");
    EXPECT_EQ(c.ask("EXECUTE GETBINCHA"), "OK");
    EXPECT_EQ(fields(c.ask("REQUEST data").value_or("")).at(2047), "11");
}

TEST(RemoteServer, ChannelTextBeforeAnyReadUnderACommaLocale)
{
    ServerRig t(',');
    ASSERT_TRUE(t.listening);
    Client c;
    ASSERT_TRUE(c.open(t.path));
    EXPECT_EQ(c.ask("EXECUTE getcha"), "OK");
    const auto values = fields(c.ask("REQUEST data").value_or(""));
    ASSERT_EQ(values.size(), 4096u);
    for (std::size_t i = 1; i < values.size(); i += 2) ASSERT_EQ(values[i], "-2.54E+01") << i;
    EXPECT_TRUE(t.ops.commands().empty());
}

TEST(RemoteServer, MatchingRulesAndLineEnds)
{
    ServerRig t;
    ASSERT_TRUE(t.listening);
    Client c;
    ASSERT_TRUE(c.open(t.path));
    EXPECT_EQ(c.ask("EXECUTE  READ"), "REFUSED");
    EXPECT_EQ(c.ask("EXECUTE READ "), "REFUSED");
    EXPECT_EQ(c.ask("EXECUTE Read"), "OK");
    EXPECT_EQ(c.ask("EXECUTE GETBINCHB\r"), "OK");  // CR LF ends a line as well
    EXPECT_EQ(c.ask("QUIT"), "REFUSED");
    EXPECT_EQ(c.ask("execute READ"), "REFUSED");
    EXPECT_EQ(c.ask("REQUEST DATA"), "REFUSED");
    EXPECT_EQ(c.ask("EXECUTE"), "REFUSED");
    EXPECT_EQ(c.ask(""), "REFUSED");
}

TEST(RemoteServer, LongAndBinaryLinesAreRefusedAndTheConnectionGoesOn)
{
    ServerRig t;
    ASSERT_TRUE(t.listening);
    Client c;
    ASSERT_TRUE(c.open(t.path));
    EXPECT_EQ(c.ask("EXECUTE GETBINCHA"), "OK");
    const QByteArray longest = "EXECUTE " + QByteArray(256 - 8, 'A');
    EXPECT_EQ(c.ask(longest), "REFUSED");        // 256 bytes: read, no such command
    EXPECT_EQ(c.ask(longest + "A"), "REFUSED");  // 257 bytes: dropped unread
    EXPECT_EQ(c.ask(QByteArray("EXECUTE RE\0AD", 13)), "REFUSED");
    EXPECT_EQ(c.ask(QByteArray("EXECUTE READ\0", 13)), "REFUSED");
    EXPECT_EQ(c.ask("\xff\xfe\x80\x01"), "REFUSED");

    // Four megabytes without a line end, then two lines: one REFUSED for the whole flood,
    // and the server never holds more than a line and the bytes it reads at a time.
    auto* client = t.server.findChild<RemoteClient*>();
    ASSERT_NE(client, nullptr);
    std::size_t mostKept = 0;
    std::size_t mostBuffered = 0;
    c.send(QByteArray(4 * 1024 * 1024, 'X') + "\nREQUEST data\n");
    EXPECT_TRUE(waitUntil(
        [&] {
            mostKept = std::max(mostKept, client->partialLineBytes());
            mostBuffered = std::max(mostBuffered, client->inputBytes());
            return c.socket.canReadLine();
        },
        30000));
    EXPECT_LE(mostKept, kMaxRemoteLineLength + 1);
    EXPECT_LE(mostBuffered, RemoteClient::kInputBufferSize);
    EXPECT_EQ(c.answer(), "REFUSED");
    const auto data = c.answer();
    ASSERT_TRUE(data);
    EXPECT_EQ(fields(*data).size(), 2048u);
    EXPECT_TRUE(t.ops.commands().empty());
}

TEST(RemoteServer, ManyAnswersThatTheClientDoesNotReadArriveLaterInOrder)
{
    ServerRig t;
    ASSERT_TRUE(t.listening);
    Client c;
    ASSERT_TRUE(c.open(t.path));
    QByteArray lines;
    for (int i = 0; i < 60; ++i) lines += "EXECUTE GETCHA\nREQUEST data\nEXECUTE NONE\n";
    ASSERT_TRUE(waitUntil([&] { return t.server.clientCount() == 1; }));
    c.send(lines);
    auto* client = t.server.findChild<RemoteClient*>();
    ASSERT_NE(client, nullptr);
    std::size_t mostWaiting = 0;
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        mostWaiting = std::max(mostWaiting, client->outputBytes());
    }
    // Past the limit the server stops reading lines: at most one more answer waits.
    EXPECT_GT(mostWaiting, 0u);
    EXPECT_LE(mostWaiting, RemoteClient::kOutputLimit + 64 * 1024);
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(c.answer(), "OK") << i;
        ASSERT_EQ(fields(c.answer().value_or("")).size(), 4096u) << i;
        ASSERT_EQ(c.answer(), "REFUSED") << i;
    }
}

TEST(RemoteServer, DuringAReadOtherClientsAreAnsweredAndTheReadersNextLineWaits)
{
    ServerRig t;
    ASSERT_TRUE(t.listening);
    Client reader, other;
    ASSERT_TRUE(reader.open(t.path));
    ASSERT_TRUE(other.open(t.path));
    std::vector<std::optional<std::string>> otherAnswers;
    bool readerAnsweredEarly = false;
    bool asked = false;
    t.ops.host.onPumpEvents = [&] {
        QCoreApplication::processEvents();
        if (asked) return;
        asked = true;
        // The reader's next line and another program's lines arrive while the read talks to
        // the instrument.
        reader.send("REQUEST data\n");
        otherAnswers.push_back(other.ask("EXECUTE READ"));
        otherAnswers.push_back(other.ask("EXECUTE GETBINCHA"));
        otherAnswers.push_back(other.ask("REQUEST data"));
        // Only the two answers before the READ may have come: OK and the channel text.
        waitUntil([&] { return reader.socket.peek(1 << 20).count('\n') >= 2; });
        readerAnsweredEarly = reader.socket.peek(1 << 20).count('\n') != 2;
    };
    // A long answer still on its way to the reader when the READ starts: its progress must not
    // let the reader's next line in either.
    reader.send("EXECUTE GETCHA\nREQUEST data\nEXECUTE READ\n");
    EXPECT_EQ(reader.answer(), "OK");
    EXPECT_EQ(fields(reader.answer().value_or("")).size(), 4096u);
    EXPECT_EQ(reader.answer(), "OK");
    EXPECT_EQ(reader.answer(), "ready");
    ASSERT_TRUE(asked);
    ASSERT_EQ(otherAnswers.size(), 3u);
    EXPECT_EQ(otherAnswers[0], "REFUSED");
    EXPECT_EQ(otherAnswers[1], "OK");
    EXPECT_EQ(fields(otherAnswers[2].value_or("")).size(), 2048u);
    EXPECT_FALSE(readerAnsweredEarly);
    const Commands sent = t.ops.commands();
    EXPECT_EQ(sent.front(), " ");  // one connect: the refused READ sent nothing
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "id?"), 1);
}

TEST(RemoteServer, AClientLeavingDuringItsReadIsLetGoAfterwardsAndItsLaterLinesAreNotRun)
{
    // The program may serve events while the read waits for the instrument, and notice the
    // leaving then, or only once the read is over.
    for (const bool servesEvents : {true, false}) {
        SCOPED_TRACE(servesEvents);
        ServerRig t;
        ASSERT_TRUE(t.listening);
        auto client = std::make_unique<Client>();
        ASSERT_TRUE(client->open(t.path));
        ASSERT_TRUE(waitUntil([&] { return t.server.clientCount() == 1; }));
        t.ops.host.onPumpEvents = [&] {
            client.reset();
            if (servesEvents) QCoreApplication::processEvents();
        };
        client->send("EXECUTE READ\nEXECUTE GETBINCHA\nREQUEST data\n");
        EXPECT_TRUE(waitUntil([&] { return !client && t.server.clientCount() == 0; }));
        EXPECT_EQ(t.ops.remote.data(), "ready");
        t.ops.host.onPumpEvents = nullptr;

        Client next;
        ASSERT_TRUE(next.open(t.path));
        EXPECT_EQ(next.ask("EXECUTE READ"), "OK");
        EXPECT_EQ(next.ask("REQUEST data"), "ready");
    }
}

TEST(RemoteServer, AClientThatStopsSendingGetsEveryAnswerThenTheEnd)
{
    struct Row {
        std::string sent;
        std::vector<std::string> answers;  // "#n": a data text of n values
    };
    const std::vector<Row> rows = {
        {"EXECUTE GETBINCHB\n", {"OK", "(end)"}},
        {"EXECUTE READ\nREQUEST data\nEXECUTE GETCHA\nREQUEST data\n",
         {"OK", "ready", "OK", "#4096", "(end)"}},
        // A last line without its line end is answered too, a too long one refused.
        {"EXECUTE GETBINCHA\r\nREQUEST data", {"OK", "#2048", "(end)"}},
        {"REQUEST data\n" + std::string(300, 'A'), {"", "REFUSED", "(end)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sent.substr(0, 60));
        ServerRig t;
        ASSERT_TRUE(t.listening);
        // The instrument's time runs no faster than real time: the READ takes seconds here as
        // well, longer than any fixed time a server might keep a connection after its input.
        QElapsedTimer real;
        real.start();
        const std::int64_t start = t.ops.clock.monotonicMs();
        t.ops.host.onPumpEvents = [&] {
            QCoreApplication::processEvents();
            const std::int64_t ahead = t.ops.clock.monotonicMs() - start - real.elapsed();
            if (ahead > 0) ::usleep(static_cast<useconds_t>(ahead * 1000));
        };
        Client c;
        ASSERT_TRUE(c.open(t.path));
        c.send(QByteArray::fromStdString(row.sent));
        ::shutdown(c.socket.socketDescriptor(), SHUT_WR);  // the end of sending
        const bool ended =
            waitUntil([&] { return c.socket.state() != QLocalSocket::ConnectedState; }, 30000);
        QList<QByteArray> lines = c.socket.readAll().split('\n');
        lines.back() = ended ? "(end)" : "(no end)";  // after the last line end
        std::vector<std::string> got;
        for (std::size_t i = 0; i < static_cast<std::size_t>(lines.size()); ++i) {
            const bool counted = i < row.answers.size() && row.answers[i].starts_with('#');
            const std::string line = lines[static_cast<qsizetype>(i)].toStdString();
            got.push_back(counted ? "#" + std::to_string(fields(line).size()) : line);
        }
        EXPECT_EQ(got, row.answers);
        if (row.sent.starts_with("EXECUTE READ")) {
            EXPECT_GT(t.ops.clock.monotonicMs() - start, 2000) << "a READ of seconds";
        }
        EXPECT_TRUE(waitUntil([&] { return t.server.clientCount() == 0; }));
    }
}

TEST(RemoteServer, ConnectionsBeyondTheCapGetRefusedAndTheEndTheOthersAreServed)
{
    constexpr int cap = 2;
    ServerRig t('.', cap);
    std::vector<std::unique_ptr<Client>> served(cap);
    for (auto& client : served) {
        client = std::make_unique<Client>();
        ASSERT_TRUE(client->open(t.path));
        ASSERT_EQ(client->ask("REQUEST data"), "");
    }
    // Lines sent beyond the cap before it is accepted are neither run nor answered, and the end
    // is not a reset.
    RawClient beyond(t.path);
    const std::string sent = "EXECUTE READ\nREQUEST data\n";
    ::send(beyond.fd, sent.data(), sent.size(), MSG_NOSIGNAL);
    EXPECT_EQ(beyond.readToEnd(), "REFUSED\n(end)");
    EXPECT_TRUE(t.ops.commands().empty());

    // The place of a client that leaves is taken by the next one.
    served.pop_back();
    ASSERT_TRUE(waitUntil([&] { return t.server.clientCount() == cap - 1; }));
    Client next;
    ASSERT_TRUE(next.open(t.path));
    EXPECT_EQ(next.ask("REQUEST data"), "");
}

TEST(RemoteServer, ASocketThatStoppedServingServesTheNextClientsAfterATick)
{
    // How it stops: accept fails for want of descriptors (for a while) or because the socket
    // itself failed; or its file is removed and a file of the user's put there, in which no
    // socket can be made (the clock line says so until that has gone).
    for (const int stop : {EMFILE, EINVAL, EEXIST}) {
        SCOPED_TRACE(stop);
        ql::gui::ProgramRig rig;
        const std::string path = rig.root + "/remote";
        const QString socket = QString::fromStdString(path);
        ASSERT_TRUE(rig.program.start(socket));
        const auto clockLine = [&] {
            return rig.window.controls().clockLabel->accessibleName().toStdString();
        };
        int accepts = 0;
        bool failing = false;
        rig.program.remoteServer().listener().acceptConnection = [&](int listening) {
            ++accepts;
            errno = stop;
            return failing ? -1 : ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        };
        Client waiting;
        if (stop == EEXIST) {
            std::filesystem::remove(path);
            std::ofstream(path) << "someone else's";
            rig.app.timerTick();
            rig.app.timerTick();
            EXPECT_NE(clockLine().find("Remote commands off: a file blocks"), std::string::npos)
                << clockLine();
            std::filesystem::remove(path);
        } else {
            failing = true;
            ASSERT_TRUE(waiting.open(socket));
            waitUntil([] { return false; }, 200);
            EXPECT_LE(accepts, 2);  // no turn of the event loop spent on it meanwhile
            failing = false;
        }
        rig.app.timerTick();
        EXPECT_EQ(clockLine().find("Remote"), std::string::npos) << clockLine();
        Client next;
        ASSERT_TRUE(next.open(socket));
        EXPECT_EQ(next.ask("REQUEST data"), "");
        // The one that waited for a descriptor was not dropped.
        if (stop == EMFILE) {
            EXPECT_EQ(waiting.ask("REQUEST data"), "");
        }
    }
}

TEST(RemoteServer, SocketIsPrivateAndAStaleOneIsReplacedButNothingElse)
{
    ServerRig t;
    ASSERT_TRUE(t.listening);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(t.path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);

    // A second program at the same path does not take the socket away.
    RemoteServer second(t.ops.remote);
    EXPECT_FALSE(second.listen(t.path));
    EXPECT_NE(second.errorString().indexOf("already"), -1);
    Client c;
    ASSERT_TRUE(c.open(t.path));
    EXPECT_EQ(c.ask("REQUEST data"), "");

    // A socket left behind by a program that ended is replaced.
    QTemporaryDir dir;
    const QByteArray stale = QFile::encodeName(dir.path() + "/stale");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(stale.cbegin(), stale.cend(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    RemoteServer third(t.ops.remote);
    EXPECT_TRUE(third.listen(QFile::decodeName(stale))) << third.errorString().toStdString();

    // Anything else at the path is left alone.
    const QString plain = dir.path() + "/plain";
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    RemoteServer fourth(t.ops.remote);
    EXPECT_FALSE(fourth.listen(plain));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep");
}

TEST(RemoteServer, DefaultPathFollowsTheRuntimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(RemoteServer::defaultSocketPath(), "/run/user/4242/ql240-dde");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RemoteServer::defaultSocketPath(),
              QStringLiteral("/tmp/ql240-dde-%1").arg(::getuid()));
    if (had) qputenv("XDG_RUNTIME_DIR", saved);
}
