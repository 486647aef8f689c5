// Runs the built game in a child process: a fresh home (HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME) in a temporary folder, the display variables as the test sets them,
// silent audio, and a time limit after which the child is killed. The game may run from
// a copy of the build's bin/ and share/ folders, so that a test can damage its data.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_home.h"

namespace runtest {

namespace fs = std::filesystem;

struct RunResult {
    bool exited = false;  // false: still running at the time limit (then killed)
    int status = -1;      // exit status when exited
    std::string output;   // standard output and standard error together
};

class GameRun {
public:
    GameRun() : folder_("bwd-run-") {
        home_ = folder_.path() / "home";
        fs::create_directories(home_ / ".local/share");
        fs::create_directories(home_ / ".config");
        exe_ = BWD_GAME_EXE;
        env_["HOME"] = home_.string();
        env_["XDG_DATA_HOME"] = (home_ / ".local/share").string();
        env_["XDG_CONFIG_HOME"] = (home_ / ".config").string();
        env_["XDG_RUNTIME_DIR"] = folder_.path().string();
        env_["ALSOFT_DRIVERS"] = "null";
        if (const char* path = ::getenv("PATH")) env_["PATH"] = path;
    }

    // Copies bin/ and share/ of the build beside each other in the temporary folder and
    // runs the copy: its data prefix is then DataRoot().
    void UseCopy() {
        const fs::path bin = fs::path(BWD_GAME_EXE).parent_path();
        const fs::path root = folder_.path() / "install";
        fs::create_directories(root / "bin");
        fs::copy_file(BWD_GAME_EXE, root / "bin" / fs::path(BWD_GAME_EXE).filename());
        fs::copy(bin.parent_path() / "share", root / "share", fs::copy_options::recursive);
        exe_ = root / "bin" / fs::path(BWD_GAME_EXE).filename();
    }
    fs::path DataRoot() const {
        return exe_.parent_path().parent_path() / "share" / "bramblewick-deza";
    }
    fs::path Resources() const { return DataRoot() / "data" / "resources"; }

    // A file in the per-user folder, written before the run.
    void WriteUserFile(const std::string& name, const std::string& content) const {
        const fs::path folder = UserFolder();
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << content;
    }

    void Set(const std::string& name, const std::string& value) { env_[name] = value; }
    void Unset(const std::string& name) { env_.erase(name); }

    // The per-user folder's error log, if one was written.
    std::optional<std::string> ErrorLog() const {
        for (const auto& e : fs::recursive_directory_iterator(home_)) {
            if (e.path().filename() == "ErrorLog.txt") {
                std::ifstream in(e.path());
                std::stringstream s;
                s << in.rdbuf();
                return s.str();
            }
        }
        return std::nullopt;
    }

    // Starts the game and returns at once; Wait() judges the run. One run at a time.
    pid_t Start() {
        const fs::path out = OutputPath();
        std::vector<std::string> envText;
        for (const auto& [k, v] : env_) envText.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& s : envText) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string exe = exe_.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            FILE* f = std::fopen(out.c_str(), "w");
            if (f) {
                ::dup2(::fileno(f), 1);
                ::dup2(::fileno(f), 2);
            }
            char* argv[] = {exe.data(), nullptr};
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(127);
        }
        return pid_;
    }

    // Waits for the started game to end, at most limit; then it is killed.
    RunResult Wait(std::chrono::seconds limit) {
        RunResult r;
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        for (;;) {
            const pid_t w = ::waitpid(pid_, &status, WNOHANG);
            if (w == pid_) {
                r.exited = WIFEXITED(status);
                r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                ::kill(-pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        r.output = Output();
        return r;
    }

    RunResult Run(std::chrono::seconds limit) {
        Start();
        return Wait(limit);
    }

    // What the game has written to standard output and standard error so far.
    std::string Output() const {
        std::ifstream in(OutputPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    pid_t Pid() const { return pid_; }
    // The run's temporary folder (home, runtime folder and output live in it).
    const fs::path& Folder() const { return folder_.path(); }
    fs::path UserFolder() const {
        return home_ / ".local/share/Corvantis Games/Bramblewick Deza/CorvantisGames";
    }

    // A game still running when the run goes is killed with its process group.
    ~GameRun() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

private:
    fs::path OutputPath() const { return folder_.path() / "output.txt"; }

    bwdtest::TempFolder folder_;
    fs::path home_;
    fs::path exe_;
    std::map<std::string, std::string> env_;
    pid_t pid_ = -1;
};

}  // namespace runtest
