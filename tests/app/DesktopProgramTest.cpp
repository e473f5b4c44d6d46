// The desktop program as a separate process, as a shell or a CI runner starts
// and stops it: its files must be where the next start looks for them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <poll.h>

#include "engine/io/JsonReader.h"
#include "storage/BaseFile.h"
#include "tests/support/EngineFixture.h"

extern char** environ;

namespace {

// Starts the program in `folder` with its log on a pipe; each log line goes to
// onLine (which may signal the child) until the child closes it. The exit status.
int runProgram(const std::vector<std::string>& args, const std::string& folder,
               const std::function<void(pid_t, const std::string&)>& onLine = nullptr,
               const std::vector<std::string>& moreEnvironment = {}) {
    // The first of a name wins: what the test asks for goes before the defaults.
    std::vector<std::string> env = moreEnvironment;
    env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    for (char** e = environ; *e; ++e) {
        // Debug lines on: the run says when its loop starts.
        if (std::strncmp(*e, "ENGINE_LOG_LEVEL=", 17) != 0 && std::strncmp(*e, "SDL_", 4) != 0) env.push_back(*e);
    }
    std::vector<char*> argv = {const_cast<char*>(GAME_TEST_PROGRAM)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int log[2];
    if (pipe(log) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(log[1], STDERR_FILENO);
        close(log[0]);
        close(log[1]);
        if (chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(log[1]);
    FILE* lines = fdopen(log[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    while (getline(&line, &capacity, lines) > 0) {
        if (onLine) onLine(child, line);
    }
    std::free(line);
    std::fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Launches counted in the settings store of a writable folder; -1 when it has none.
int launchesIn(const std::string& writable) {
    std::ifstream in(writable + "UserDefault.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json::Value store = engine::readJson(text, "the settings store").value_or(Json::Value());
    const Json::Value& count = store[BaseFile::getInGameNumsKey()];
    return count.isInt() ? count.asInt() : -1;
}

class DesktopProgramTest : public testing::Test {
protected:
    void SetUp() override { folder = testing_support::makeTempDir(); }
    void TearDown() override { testing_support::removeTree(folder); }
    std::string folder;
};

TEST_F(DesktopProgramTest, ARelativeWritableFolderIsReadBackOnTheNextStart) {
    for (int start = 1; start <= 2; ++start) {
        ASSERT_EQ(runProgram({"--headless", "2", "--writable", "saves"}, folder), 0);
        EXPECT_EQ(launchesIn(folder + "saves/"), start);
    }
}

TEST_F(DesktopProgramTest, ASignalEndsAHeadlessRunAfterTheExitSave) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string writable = folder + std::to_string(signal) + "/";
        bool signalled = false;
        const int status = runProgram({"--headless", "2147483647", "--writable", writable}, folder,
                                      [&](pid_t child, const std::string& line) {
                                          if (signalled || line.find("headless: running") == std::string::npos) return;
                                          signalled = true;
                                          kill(child, signal);
                                      });
        EXPECT_TRUE(signalled);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(launchesIn(writable), 1);
    }
}

TEST_F(DesktopProgramTest, AnOnlineFileThatIsNoRegularFileEndsTheStartAtOnce) {
    ASSERT_EQ(mkfifo((folder + "fifo").c_str(), 0600), 0);
    for (const std::string& file : {std::string("/dev/zero"), folder + "fifo"}) {
        SCOPED_TRACE(file);
        std::string first;
        const int status = runProgram({"--online", file, "--headless", "2", "--writable", "saves"}, folder,
                                      [&](pid_t, const std::string& line) {
                                          if (first.empty()) first = line;
                                      });
        EXPECT_EQ(status, 2);
        EXPECT_EQ(first, "flippath: --online: cannot read \"" + file + "\": it is not a regular file\n");
    }
}

// The launch draws its first frame without the sound and the network libraries: it
// opens each when it first needs it, since each one linked slows every start. The
// splash's music, 2 s in, opens the sound.
TEST_F(DesktopProgramTest, TheSoundAndNetworkLibrariesOpenWhenFirstNeeded) {
    struct Case {
        const char* frames;
        bool soundOpen;
    } cases[] = {{"1", false}, {"130", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        std::string lines;
        const int status = runProgram({"--headless", c.frames, "--writable", folder + c.frames + "/"}, folder,
                                      [&](pid_t, const std::string& line) { lines += line; }, {"LD_DEBUG=files"});
        EXPECT_EQ(status, 0);
        ASSERT_NE(lines.find("file=libSDL2-2.0.so.0"), std::string::npos) << "the loader tells what it opens";
        EXPECT_EQ(lines.find("file=libcurl"), std::string::npos);
        EXPECT_EQ(lines.find("file=libSDL2_mixer") != std::string::npos, c.soundOpen);
        EXPECT_EQ(lines.find("Audio: the device is open") != std::string::npos, c.soundOpen);
    }
}

// A virtual X display of its own (Xvfb) while it lives; no name when Xvfb cannot start.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int number[2];
        if (pipe(number) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(number[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            dup2(quiet, STDOUT_FILENO);
            const std::string fd = std::to_string(number[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        // Xvfb writes its display's number once it takes clients.
        pollfd ready{number[0], POLLIN, 0};
        char text[16] = {0};
        if (_pid > 0 && poll(&ready, 1, 10000) == 1 && read(number[0], text, sizeof text - 1) > 0)
            _name = ":" + std::to_string(std::atoi(text));
        close(number[0]);
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    const std::string& name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

// The game's window on the display, found by its title; 0 when there is none.
Window gameWindow(Display* display) {
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name && std::string(name) == "Flippath") found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// The window destroyed by another program, or its connection to the display cut (as
// xkill does): the game ends as on a quit, with its exit save, where Xlib used to end
// the process at once. Under Xvfb the window draws in the game's own software path.
TEST_F(DesktopProgramTest, AWindowTakenAwayFromOutsideEndsTheGameAfterTheExitSave) {
    VirtualDisplay virtualDisplay;
    if (virtualDisplay.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    enum class Taken { Destroyed, ConnectionCut };
    for (Taken taken : {Taken::Destroyed, Taken::ConnectionCut}) {
        SCOPED_TRACE(taken == Taken::Destroyed ? "destroyed" : "connection cut");
        const std::string writable = folder + (taken == Taken::Destroyed ? "destroyed/" : "cut/");
        bool takenAway = false;
        std::string lines;
        const int status = runProgram(
            {"--writable", writable}, folder,
            [&](pid_t, const std::string& line) {
                lines += line;
                // The splash's music starts 2 s in: by then the game runs frame after frame.
                if (takenAway || line.find("Audio: the device is open") == std::string::npos) return;
                Display* display = XOpenDisplay(virtualDisplay.name().c_str());
                ASSERT_NE(display, nullptr);
                const Window window = gameWindow(display);
                ASSERT_NE(window, 0u);
                if (taken == Taken::Destroyed) XDestroyWindow(display, window);
                else XKillClient(display, window);
                XSync(display, False);
                XCloseDisplay(display);
                takenAway = true;
            },
            {"DISPLAY=" + virtualDisplay.name(), "SDL_VIDEODRIVER=x11",
             "LSAN_OPTIONS=suppressions=" + std::string(GAME_TEST_SOURCE_DIR) + "/tests/app/lsan.supp"});
        EXPECT_TRUE(takenAway) << lines;
        EXPECT_EQ(status, 0) << lines;
        EXPECT_EQ(launchesIn(writable), 1) << "the exit save was written";
        EXPECT_NE(lines.find("the game ends as on a quit"), std::string::npos) << lines;
        EXPECT_NE(lines.find("the window draws with SDL's software renderer"), std::string::npos) << lines;
    }
}

}  // namespace
