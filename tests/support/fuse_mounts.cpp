/*
 * Gives tests real FUSE file systems: disk images built by mkfs programs and directories served by
 * a private sshd. The constructors do all the work, and each setup step returns a text that is
 * empty on success and otherwise says what went wrong; that text ends up in why_not_. A Disk makes
 * its image before it mounts it and is taken down in the reverse order. The TempDir passed in has
 * to outlive the object, because image, keys and mount point lie inside it.
 */
#include "tests/support/fuse_mounts.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <stdexcept>

namespace quelvar::test {
namespace {

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The list is a local static, so its entries stay at one address; Disk relies on this, as it keeps
// a reference to its kind and no copy.
const std::vector<DiskKind>& RemovableDiskKinds() {
  static const std::vector<DiskKind> kinds = {
      {"Fat",
       {"fusefat", "mkfs.vfat"},
       {"mkfs.vfat"},
       false,
       {"fusefat", "-o", "rw+"},
       {},
       "Operation not permitted",
       40,
       false},
      {"ExFat",
       {"mount.exfat-fuse", "mkfs.exfat", "losetup"},
       {"mkfs.exfat"},
       true,
       {"mount.exfat-fuse"},
       {},
       "No such file or directory",
       300,
       false},
      {"Ntfs",
       {"lowntfs-3g", "mkntfs"},
       {"mkntfs", "-F", "-Q"},
       false,
       {"lowntfs-3g", "-o", "windows_names,ignore_case"},
       {"lowntfs-3g", "-o", "windows_names"},
       "Invalid argument",
       300,
       true},
  };
  return kinds;
}

// Disks that only some tests use: NTFS through ntfs-3g itself, which keeps letter case as
// stored and shows names as they are.
const std::vector<DiskKind>& OtherDiskKinds() {
  static const std::vector<DiskKind> kinds = {
      {"Ntfs3g",
       {"ntfs-3g", "mkntfs"},
       {"mkntfs", "-F", "-Q"},
       false,
       {"ntfs-3g"},
       {},
       "Invalid argument",
       300,
       true},
  };
  return kinds;
}

const DiskKind& DiskKindNamed(const std::string& label) {
  // Both tables are searched by the text of the label, so labels must differ across the two; on a
  // duplicate the removable kind would win.
  for (const auto* kinds : {&RemovableDiskKinds(), &OtherDiskKinds()}) {
    for (const DiskKind& kind : *kinds) {
      if (label == kind.label) return kind;
    }
  }
  throw std::invalid_argument("no disk kind " + label);
}

Disk::Disk(const TempDir& tmp, const DiskKind& kind)
    : kind_(kind), image_(tmp / "disk.img"), dir_(tmp / "disk") {
  // The mount point must exist before Mount runs, and Make must succeed first because it sets
  // device_, which Mount passes to the driver.
  BuildTree(tmp.path(), {"disk/"});
  why_not_ = Make();
  if (why_not_.empty()) why_not_ = Mount(kind_.mount);
}

Disk::~Disk() {
  Unmount();
  // The loop device is detached only after the unmount, while nothing is mounted from it any more.
  // device_ is still empty when Make gave up before the image was formatted.
  if (kind_.on_loop_device && !device_.empty()) RunProcess({"losetup", "-d", device_});
}

// `relative` is appended to the mount point as it is, so a subdirectory needs its leading slash:
// "/photos", not "photos".
Tree Disk::ExactTree(const std::string& relative) {
  if (kind_.exact_mount.empty()) return ReadTree(dir_ + relative);
  Unmount();
  const std::string why = Mount(kind_.exact_mount);
  // A failed mount becomes an entry of the tree, so a comparison with the expected tree fails and
  // prints the reason.
  Tree tree = why.empty() ? ReadTree(dir_ + relative) : Tree{{"mount failed", why}};
  Unmount();
  if (const std::string again = Mount(kind_.mount); !again.empty()) tree["remount failed"] = again;
  return tree;
}

std::string Disk::Make() {
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse is not usable";
  for (const std::string& program : kind_.programs) {
    if (!HaveProgram(program)) return program + " is not installed";
  }
  if (kind_.on_loop_device && ::geteuid() != 0) return "loop devices need root";
  if (RunProcess({"truncate", "-s", "16M", image_}).exit_code != 0 ||
      RunProcess(Concat(kind_.mkfs, {image_})).exit_code != 0) {
    return std::string("cannot make the ") + kind_.label + " image";
  }
  device_ = image_;
  if (kind_.on_loop_device) {
    const ProcessResult loop = RunProcess({"losetup", "-f", "--show", image_});
    if (loop.exit_code != 0) return "no loop device: " + loop.err;
    // losetup prints the device it chose and a newline; "/dev/loop3\n" is cut to "/dev/loop3".
    device_ = loop.out.substr(0, loop.out.find('\n'));
  }
  return {};
}

std::string Disk::Mount(const std::vector<std::string>& options) {
  // For the Ntfs kind's exact mount this runs: timeout 20 lowntfs-3g -o windows_names IMAGE DIR.
  // The time limit keeps a hanging driver from blocking the test run.
  const ProcessResult run = RunProcess(Concat(Concat({"timeout", "20"}, options), {device_, dir_}));
  if (run.exit_code != 0) return std::string(kind_.label) + " cannot mount here: " + run.err;
  mounted_ = true;
  return {};
}

// Clearing mounted_ makes a repeated call do nothing, as when the destructor follows an ExactTree
// whose remount failed.
void Disk::Unmount() {
  if (mounted_) RunProcess({"timeout", "20", "fusermount", "-u", dir_});
  mounted_ = false;
}

SshfsShare::SshfsShare(const TempDir& tmp, const std::string& exported, const std::string& options)
    : dir_(tmp / "share"), pid_file_(tmp / "sshd.pid") {
  why_not_ = Start(tmp, exported, options);
}

SshfsShare::~SshfsShare() {
  // The share goes before its server, so that the unmount does not face a connection that has just
  // died.
  if (mounted_) RunProcess({"timeout", "20", "fusermount", "-u", dir_});
  try {
    const int pid = std::stoi(ReadFile(pid_file_));
    // Zero or a negative number would make kill signal whole process groups.
    if (pid > 0) ::kill(pid, SIGTERM);
  } catch (const std::exception&) {
    // no sshd was started
  }
}

std::string SshfsShare::Start(const TempDir& tmp, const std::string& exported,
                              const std::string& options) {
  for (const char* program : {"/usr/sbin/sshd", "ssh-keygen", "sshfs", "fusermount"}) {
    if (!HaveProgram(program)) return std::string(program) + " is not installed";
  }
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse is not usable";
  // sshd wants its privilege separation directory, also when it will not use it.
  if (::geteuid() == 0) ::mkdir("/run/sshd", 0755);
  const std::string key = tmp / "client_key";
  const std::string host_key = tmp / "host_key";
  // The empty passphrase after -N lets ssh use the client key without a prompt.
  for (const std::string& file : {key, host_key}) {
    if (RunProcess({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", file}).exit_code != 0) {
      return "ssh-keygen failed";
    }
  }
  const passwd* user = ::getpwuid(::geteuid());
  if (user == nullptr) return "no user name";
  BuildTree(tmp.path(), {"share/"});
  std::mt19937 random{std::random_device{}()};
  std::string last_error;
  // Each attempt draws a new port and rewrites the configuration. Only a failing sshd leads to
  // another attempt; a failing sshfs ends Start at once.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string port =
        std::to_string(std::uniform_int_distribution<int>(20000, 60000)(random));
    const std::string config = tmp / "sshd_config";
    // The client's public key serves directly as the list of authorized keys. StrictModes is off
    // because sshd would otherwise reject a key file below a directory that others can write to,
    // such as /tmp. The destructor finds the process through PidFile.
    WriteFile(config, "Port " + port + "\nListenAddress 127.0.0.1\nHostKey " + host_key +
                          "\nAuthorizedKeysFile " + key + ".pub\nPidFile " + pid_file_ +
                          "\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                          "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                          "Subsystem sftp internal-sftp\n");
    const ProcessResult sshd = RunProcess({"/usr/sbin/sshd", "-f", config, "-E", tmp / "sshd.log"});
    if (sshd.exit_code != 0) {
      last_error = "sshd did not start: " + ReadFile(tmp / "sshd.log");
      continue;
    }
    // BatchMode turns prompts into failures, and the null known-hosts file leaves the user's own
    // untouched. Extra options follow after a comma: "follow_symlinks" gives
    // "...,port=23456,follow_symlinks".
    const ProcessResult mount = RunProcess(
        {"timeout", "20", "sshfs", "-o",
         "IdentityFile=" + key +
             ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,port=" + port +
             (options.empty() ? "" : "," + options),
         std::string(user->pw_name) + "@127.0.0.1:" + exported, dir_});
    if (mount.exit_code != 0) return "sshfs cannot mount here: " + mount.err;
    mounted_ = true;
    return {};
  }
  return last_error;
}

}  // namespace quelvar::test
