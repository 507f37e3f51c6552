/*
 * Runs the server program as a child process whose output and errors go into one pipe. The
 * constructor reads that pipe until the server names its address or the output ends; kill() ends
 * the process and drains the rest, so the output stays in order. flatOut() makes settings that can
 * be passed to the constructor.
 */
#include "support/server_process.hpp"

#include "platform/base/json.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace hw {
namespace {

// Keeps the newline, so a blank line is not empty: an empty result means the end of the output.
std::string readLine(std::FILE* pipe) {
    std::string line;
    for (int c = 0; !line.ends_with('\n') && (c = std::fgetc(pipe)) != EOF;) line += static_cast<char>(c);
    return line;
}

}  // namespace

std::string flatOut(const std::string& settings) {
    Json replaced = settings.empty() ? Json::object() : Json::parse(settings);
    Json admission = replaced["admission"].isObject() ? replaced["admission"] : Json::object();
    Json allowances = admission["allowances"].isObject() ? admission["allowances"] : Json::object();
    // Each in the period that the shipped settings give it, which a replacement cannot take away.
    const Json perSecond = Json::parse(R"({"most": 1e12, "perSecond": 1e12})");
    const Json perDay = Json::parse(R"({"most": 1e12, "perDay": 1e17})");
    for (const char* name : {"requests", "answers"})
        allowances.set(name, Json::object({{"account", perSecond}, {"block", perSecond}}));
    allowances.set("saveWrites", Json::object({{"account", perDay}, {"block", perSecond}}));
    // Put back from the inside out, so the caller's other entries at each level stay.
    admission.set("allowances", allowances);
    replaced.set("admission", admission);
    return replaced.dump();
}

ServerProcess::ServerProcess(const std::string& home, int port, const std::string& settings,
                             const std::string& clockFile) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("hearthwall-server");
    const std::string listen = Address{"127.0.0.1", port}.text();
    const std::string settingsFile = home + "/replaced-settings.json";
    if (!settings.empty()) std::ofstream(settingsFile) << settings;
    int ends[2];
    // O_CLOEXEC keeps a server started later from inheriting this pipe and holding it open. The
    // copies that dup2() makes lack the flag, so they survive execv().
    if (pipe2(ends, O_CLOEXEC) != 0 || (pid_ = fork()) < 0) throw std::runtime_error("cannot start " + program);
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // a crashed test leaves no server behind
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        std::vector<const char*> arguments{program.c_str(), "--home", home.c_str(), "--listen", listen.c_str()};
        if (!settings.empty()) arguments.insert(arguments.end(), {"--settings", settingsFile.c_str()});
        if (!clockFile.empty()) arguments.insert(arguments.end(), {"--clock", clockFile.c_str()});
        arguments.push_back(nullptr);
        execv(program.c_str(), const_cast<char* const*>(arguments.data()));
        // Reached only if execv() fails. The pipe then ends, and the constructor returns with port
        // 0.
        _exit(1);
    }
    // While the parent held a writing end itself, the pipe would not end when the server died, and
    // readLine() would block.
    close(ends[1]);
    pipe_ = fdopen(ends[0], "r");

    constexpr std::string_view kReady = "Listening on ";
    // The loop's step runs before its condition, so the line that names the address is also added
    // to the output.
    for (std::string line; address_.port == 0 && !(line = readLine(pipe_)).empty(); output_ += line) {
        if (line.starts_with(kReady))
            address_ = *Address::parse(line.substr(kReady.size(), line.size() - kReady.size() - 1));
    }
}

std::string ServerProcess::kill() {
    if (!pipe_) return output_;
    ::kill(pid_, SIGKILL);
    // Reaps the child, which would otherwise stay as a zombie. What it had written remains in the
    // pipe for the loop below.
    waitpid(pid_, nullptr, 0);
    for (std::string line; !(line = readLine(pipe_)).empty();) output_ += line;
    // A null pipe marks the server as ended, so a later call, such as the destructor's, signals no
    // process number that may have been reused.
    std::fclose(std::exchange(pipe_, nullptr));
    return output_;
}

}  // namespace hw
