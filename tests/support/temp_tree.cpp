/*
 * Builds, reads back and removes directory trees for tests, and runs child processes with their
 * streams captured. BuildTree turns short item texts into entries, ReadTree turns a tree into a
 * map that can be compared with an expected one, and TempDir ties a tree's removal to a scope.
 * Building and reading throw on failure, while removal ignores errors and takes away what it can.
 * RunProcess feeds and drains the child's pipes in one loop and reports how the child ended.
 */
#include "tests/support/temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace quelvar::test {
namespace {

// Takes the reason from errno, so it must be called before another call can overwrite it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::system_error(errno, std::system_category(), what);
}

// Creates each directory that is followed by a slash, but not the last component: "/tmp/t/a/b"
// makes /tmp, /tmp/t and /tmp/t/a. The search starts at 1 to skip the leading slash, and existing
// directories are accepted.
void MakeParents(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) Fail("mkdir " + parent);
  }
}

// Takes over dir_fd: closedir closes it at the end, or the failure branch does.
void RemoveBelow(int dir_fd) {
  DIR* dir = ::fdopendir(dir_fd);
  if (dir == nullptr) {
    ::close(dir_fd);
    return;
  }
  // The names are collected before anything is deleted, because readdir need not give a reliable
  // listing of a directory that changes meanwhile.
  std::vector<std::pair<std::string, bool>> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // Without AT_SYMLINK_NOFOLLOW a link to a directory would count as one, and the walk would
    // empty the link's target.
    const bool is_dir =
        ::fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    entries.emplace_back(name, is_dir);
  }
  for (const auto& [name, is_dir] : entries) {
    // A directory without write or search permission cannot be emptied, so its mode is widened
    // before it is opened. rmdir needs it empty, hence the recursion before the unlinkat.
    if (is_dir) {
      ::fchmodat(dirfd(dir), name.c_str(), 0755, 0);
      const int child = ::openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (child >= 0) RemoveBelow(child);
    }
    ::unlinkat(dirfd(dir), name.c_str(), is_dir ? AT_REMOVEDIR : 0);
  }
  ::closedir(dir);
}

void ReadTreeInto(const std::string& root, const std::string& prefix,
                  std::map<std::string, std::string>& out) {
  DIR* dir = ::opendir((root + "/" + prefix).c_str());
  if (dir == nullptr) Fail("opendir " + root + "/" + prefix);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // The directory is already closed here, so the recursion holds no descriptor per level.
  for (const auto& name : names) {
    const std::string relative = prefix.empty() ? name : prefix + "/" + name;
    const std::string full = root + "/" + relative;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0) Fail("lstat " + full);
    if (S_ISDIR(st.st_mode)) {
      out[relative] = "dir";
      ReadTreeInto(root, relative, out);
    } else if (S_ISLNK(st.st_mode)) {
      char target[4096];
      const ssize_t n = ::readlink(full.c_str(), target, sizeof target);
      // readlink adds no terminating zero, so the length comes from n; a failed call gives an
      // empty target.
      out[relative] = "link:" + std::string(target, n < 0 ? 0 : n);
    } else {
      out[relative] = "file:" + ReadFile(full);
    }
  }
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quelvar-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, which is why path_ is set from templ
  // afterwards.
  if (::mkdtemp(templ.data()) == nullptr) Fail("mkdtemp");
  path_ = templ;
}

TempDir::~TempDir() { RemoveTree(path_); }

std::string TempDir::operator/(const std::string& relative) const { return path_ + "/" + relative; }

void RemoveTree(const std::string& path) {
  // O_NOFOLLOW makes the open fail on a symbolic link, so only the link itself is removed. Of the
  // rmdir and unlink below, the one that fits the entry's type takes effect.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) RemoveBelow(fd);
  ::rmdir(path.c_str());
  ::unlink(path.c_str());
}

void BuildTree(const std::string& root, std::initializer_list<std::string> items) {
  BuildTree(root, std::vector<std::string>(items));
}

// The order of the tests decides what an item means: "=>" must be tried before "=", or "b=>a"
// would become a file b with content ">a". Items must not be empty, and a hard link's target must
// come earlier in the list or already exist.
void BuildTree(const std::string& root, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    if (const auto arrow = item.find("->"); arrow != std::string::npos) {
      const std::string link = root + "/" + item.substr(0, arrow);
      MakeParents(link);
      if (::symlink(item.substr(arrow + 2).c_str(), link.c_str()) != 0) Fail("symlink " + link);
    } else if (const auto hard = item.find("=>"); hard != std::string::npos) {
      const std::string link = root + "/" + item.substr(0, hard);
      const std::string target = root + "/" + item.substr(hard + 2);
      if (::link(target.c_str(), link.c_str()) != 0) Fail("link " + link);
    } else if (item.back() == '/') {
      const std::string dir = root + "/" + item.substr(0, item.size() - 1);
      // The added slash makes MakeParents create the directory itself too.
      MakeParents(dir + "/");
    } else if (const auto eq = item.find('='); eq != std::string::npos) {
      const std::string file = root + "/" + item.substr(0, eq);
      MakeParents(file);
      WriteFile(file, item.substr(eq + 1));
    } else {
      MakeParents(root + "/" + item);
      WriteFile(root + "/" + item, item);
    }
  }
}

std::map<std::string, std::string> ReadTree(const std::string& root) {
  std::map<std::string, std::string> out;
  ReadTreeInto(root, "", out);
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  // An empty file sets the failbit of `content`, but str() still returns the empty string wanted.
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> Entries(const core::FileList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
  return out;
}

bool HaveProgram(const std::string& program) {
  // The name is passed as $0 and not pasted into the script, so the shell does not interpret its
  // characters. A path such as /usr/sbin/sshd works as well.
  return RunProcess({"sh", "-c", "command -v \"$0\" >/dev/null", program}).exit_code == 0;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
  // A child that stops reading its input must not take the test down with it.
  ::signal(SIGPIPE, SIG_IGN);
  int in_pipe[2], out_pipe[2], err_pipe[2];
  // With O_CLOEXEC the child keeps only the dup2 copies. If it inherited the write end of in_pipe,
  // it would never see the end of its own input.
  if (::pipe2(in_pipe, O_CLOEXEC) != 0 || ::pipe2(out_pipe, O_CLOEXEC) != 0 ||
      ::pipe2(err_pipe, O_CLOEXEC) != 0) {
    Fail("pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawn_error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The child's ends are closed in the parent next; while the parent held a write end, reading
  // would never reach end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (spawn_error != 0) {
    ::close(in_pipe[1]);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    // posix_spawnp returns its error instead of setting errno, where Fail looks for it.
    errno = spawn_error;
    Fail("spawn " + argv[0]);
  }

  ProcessResult result;
  std::size_t written = 0;
  pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
  if (input.empty()) {
    ::close(in_pipe[1]);
    // poll skips negative descriptors, so -1 marks a stream as finished.
    fds[2].fd = -1;
  }
  // Runs until both outputs reach end of file, which is later than the child's exit if a process
  // it started still holds them. Both are watched together, since reading one to its end first
  // would stall a child that has filled the other.
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds, 3, -1) < 0 && errno != EINTR) Fail("poll");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[65536];
      const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
      } else {
        (i == 0 ? result.out : result.err).append(chunk, n);
      }
    }
    if (fds[2].fd >= 0 && fds[2].revents != 0) {
      const ssize_t n = ::write(fds[2].fd, input.data() + written, input.size() - written);
      if (n > 0) written += n;
      // Closing the pipe tells the child that its input is complete; a failed write, as after the
      // child closed its end, just drops the rest.
      if (n <= 0 || written == input.size()) {
        ::close(fds[2].fd);
        fds[2].fd = -1;
      }
    }
  }
  if (fds[2].fd >= 0) ::close(fds[2].fd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by SIGTERM, signal 15, gives 143.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace quelvar::test
