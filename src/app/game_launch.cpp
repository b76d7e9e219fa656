#include "app/game_launch.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The game's own argument: a name that looks like an option is made a path.
std::string gameArgument(const std::string& fileName) {
    if (!fileName.empty() && fileName[0] == '-') return "./" + fileName;
    return fileName;
}

// Reads what the child wrote to the pipe before exec: nothing (end of file) when exec succeeded,
// since the pipe closes on exec.
bool execFailed(int readEnd) {
    int error = 0;
    for (;;) {
        const ssize_t got = read(readEnd, &error, sizeof error);
        if (got < 0 && errno == EINTR) continue;
        return got > 0;
    }
}

}  // namespace

std::vector<std::string> gameCommand(const char* setting, const std::string& fileName) {
    std::vector<std::string> words;
    if (setting != nullptr) {
        std::string word;
        for (const char* c = setting;; ++c) {
            if (*c == ' ' || *c == '\0') {
                if (!word.empty()) words.push_back(word);
                word.clear();
                if (*c == '\0') break;
            } else {
                word += *c;
            }
        }
    }
    if (words.empty()) words.emplace_back("zzt");
    words.push_back(gameArgument(fileName));
    return words;
}

bool runProgram(const std::vector<std::string>& command) {
    if (command.empty()) return false;
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // A pipe that exec closes tells a program that could not be executed from one that ran and
    // failed, whatever status either leaves.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt, oldQuit;
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        execvp(argv[0], argv.data());
        const int error = errno;
        while (write(report[1], &error, sizeof error) < 0 && errno == EINTR) {}
        _exit(127);
    }
    close(report[1]);
    bool started = false;
    if (child > 0) {
        started = !execFailed(report[0]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }
    close(report[0]);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return started;
}

bool launchGame(const std::string& fileName) { return runProgram(gameCommand(std::getenv("MORVANE_GAME"), fileName)); }
