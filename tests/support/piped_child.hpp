#pragma once

// A child process whose standard input and output are pipes to this process: how the tests and
// benchmarks drive the built extension process from outside, as a widget host does. Header-only,
// so the benchmarks can use it without the test libraries.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class PipedChild {
 public:
  /// Starts `executable` with no arguments and `environment` (this process's when absent).
  /// `started()` tells whether that worked.
  explicit PipedChild(const char* executable,
                      const std::optional<std::vector<std::string>>& environment = std::nullopt) {
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return;
    if (::pipe2(output, O_CLOEXEC) != 0) {
      ::close(input[0]);
      ::close(input[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

    std::vector<std::string> variables;
    std::vector<char*> envp;
    if (environment) {
      variables = *environment;
      for (std::string& variable : variables) envp.push_back(variable.data());
      envp.push_back(nullptr);
    }
    std::string path = executable;
    char* argv[] = {path.data(), nullptr};
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environment ? envp.data() : environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    in_ = input[1];
    out_ = output[0];
  }

  /// Closes both pipes; a child still running then is killed, so a hung one can't hang the caller.
  ~PipedChild() {
    closeInput();
    closeOutput();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  PipedChild(const PipedChild&) = delete;
  PipedChild& operator=(const PipedChild&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  /// The write end of the child's standard input, or -1 once closed.
  [[nodiscard]] int input() const { return in_; }
  /// The read end of the child's standard output, or -1 once closed.
  [[nodiscard]] int output() const { return out_; }

  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  void closeOutput() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

  /// Waits for the child to end and gives its wait status (see waitpid), or none if it can't.
  std::optional<int> wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

}  // namespace testing_support
