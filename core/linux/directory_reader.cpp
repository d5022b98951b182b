// Linux backend of the directory reading: openat, getdents64, close; fstatat only where the entry
// type does not tell whether it is a directory.
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "core/directory_id_set.h"
#include "core/file_system.h"
#include "core/linux/identities.h"
#include "core/mask.h"

namespace quelvar::core {
namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// The walk's descriptor calls go to the kernel directly rather than through the C library. Its
// reader threads each have a descriptor table of their own (UseOwnDescriptorTable), in which a
// number names another directory than the same number in the walk's table; ThreadSanitizer, which
// intercepts the C library's open, read and close, keeps one table for the whole process and
// would take them for one descriptor that two threads use at once.
int OpenAt(int dir_fd, const char* path, int flags) {
  return static_cast<int>(::syscall(SYS_openat, dir_fd, path, flags));
}

void Close(int fd) { ::syscall(SYS_close, fd); }

// Closes the descriptor on every way out of a read.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) Close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd) {
    if (fd_ >= 0) Close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// The directories on the route from the start to the directory read last, kept open so that the
// next directory opens relative to its nearest open ancestor: the kernel then resolves one name
// instead of the whole path again. The walk reads depth first, so the route only ever changes
// at its end. Only the first kMostKept directories of the route stay open, so the descriptors
// held stay bounded however deep the tree is.
class OpenRoute {
 public:
  static constexpr std::size_t kMostKept = kMostOpenDirectories - 1;  // and the one being read

  OpenRoute() = default;
  OpenRoute(const OpenRoute&) = delete;
  OpenRoute& operator=(const OpenRoute&) = delete;
  ~OpenRoute() {
    while (!kept_.empty()) Drop();
  }

  // Opens the directory at `path`, relative to the nearest ancestor still open, after closing
  // those that are not ancestors of it.
  // When the process runs out of descriptors, the kept ones are given back and the walk goes on
  // by whole paths, keeping none, so the descriptor limit never makes it list less.
  int Open(const std::string& path) {
    while (!kept_.empty() && !IsAncestorOf(kept_.back(), path)) Drop();
    const int fd = kept_.empty()
                       ? OpenAt(AT_FDCWD, path.c_str(), kFlags)
                       : OpenAt(kept_.back().fd, path.c_str() + kept_.back().path_size, kFlags);
    if (fd >= 0 || (errno != EMFILE && errno != ENFILE)) return fd;
    keeping_ = false;
    if (kept_.empty()) return fd;
    while (!kept_.empty()) Drop();
    return OpenAt(AT_FDCWD, path.c_str(), kFlags);
  }

  // Takes over `dir`, the directory just read at `path`, as the route's new end, or closes it
  // when the route is full.
  void Extend(const std::string& path, Descriptor& dir) {
    if (!keeping_ || kept_.size() == kMostKept) return;
    route_ = path;
    kept_.push_back({path.size(), dir.get()});
    dir.release();  // only once the route holds it: a failed push_back leaves it to close
  }

 private:
  static constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  struct Kept {
    std::size_t path_size;  // the directory's path is route_'s first path_size bytes
    int fd;
  };

  bool IsAncestorOf(const Kept& kept, const std::string& path) const {
    return path.size() > kept.path_size &&
           route_.compare(0, kept.path_size, path, 0, kept.path_size) == 0;
  }

  void Drop() {
    Close(kept_.back().fd);
    kept_.pop_back();
  }

  std::string route_;
  std::vector<Kept> kept_;
  bool keeping_ = true;
};

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Errors of a look through a link that mean it leads nowhere: broken, looping, or through a file.
bool LeadsNowhere(int code) { return code == ENOENT || code == ENOTDIR || code == ELOOP; }

// A link, or an entry of a file system that does not report types, is a directory when what it
// names is one; a broken link or an entry that vanished meanwhile counts as a file, and one that
// cannot be examined is unreachable.
EntryKind KindOf(int dir_fd, const char* name, unsigned char d_type) {
  if (d_type == DT_DIR) return EntryKind::kDirectory;
  if (d_type != DT_LNK && d_type != DT_UNKNOWN) return EntryKind::kFile;
  struct stat st {};
  if (::fstatat(dir_fd, name, &st, 0) == 0) {
    return S_ISDIR(st.st_mode) ? EntryKind::kDirectory : EntryKind::kFile;
  }
  return LeadsNowhere(errno) ? EntryKind::kFile : EntryKind::kUnreachable;
}

DirectoryId IdOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
}

// The identity of an open directory, by the fstat system call itself: glibc's fstat is fstatat
// with an empty path, which the kernel first looks up as a name, a cost the walk would pay once
// per directory.
int StatOpen(int fd, struct stat& st) {
#if defined(__x86_64__) || defined(__aarch64__)  // where glibc's struct stat is the kernel's
  return static_cast<int>(::syscall(SYS_fstat, fd, &st));
#else
  return ::fstatat(fd, "", &st, AT_EMPTY_PATH);
#endif
}

// What a folder holds and how it stands, taken as its identity where the file system keeps none
// (see KeepsIdentities): the names of its entries, in any order (not their types, which FUSE
// gives one way when it reads the server and another from its cache), and its mode, owner, size
// and modification time. A link back to a folder (which such a file system may number anew)
// looks the same as the folder; two folders look the same otherwise only when all of that is
// equal, as for copies made with every name in one instant. A folder without entries has none:
// it holds nothing to list and no link to loop through.
class Fingerprint {
 public:
  void Add(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    sum_ += Mix(hash);  // a sum, so the order of the entries does not count
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  std::uint64_t Of(const struct stat& st) const {
    std::uint64_t hash = Mix(sum_ ^ Mix(count_));
    for (const std::uint64_t part :
         {std::uint64_t{st.st_mode}, std::uint64_t{st.st_uid}, std::uint64_t{st.st_gid},
          static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_mtim.tv_sec),
          static_cast<std::uint64_t>(st.st_mtim.tv_nsec)}) {
      hash = Mix(hash ^ part);
    }
    return hash;
  }

 private:
  static std::uint64_t Mix(std::uint64_t x) {  // splitmix64's finalizer
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
  }
  std::uint64_t sum_ = 0;
  std::uint64_t count_ = 0;
};

// Reads the directory open at `fd` to its end through `buffer`, calling `on_entry(name, kind)`
// for each file matching `mask` and each subdirectory (none without a mask), and adding every
// entry to `fingerprint` when one is given; returns the read's error, or
// std::errc::operation_canceled when a stop request came between two batches.
template <typename OnEntry>
std::error_code ReadEntries(int fd, std::vector<std::byte>& buffer, const Mask* mask,
                            const std::stop_token& stop, Fingerprint* fingerprint,
                            OnEntry&& on_entry) {
  for (;;) {
    const ssize_t got = ::getdents64(fd, buffer.data(), buffer.size());
    if (got == 0) return {};
    if (got < 0) return LastError();
    if (stop.stop_requested()) return std::make_error_code(std::errc::operation_canceled);
    for (ssize_t offset = 0; offset < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.data() + offset);
      offset += entry->d_reclen;
      if (IsDotOrDotDot(entry->d_name)) continue;
      const std::string_view name(entry->d_name);
      if (fingerprint != nullptr) fingerprint->Add(name);
      if (mask == nullptr) continue;
      const EntryKind kind = KindOf(fd, entry->d_name, entry->d_type);
      const bool matches = kind != EntryKind::kDirectory && mask->Matches(name);
      if (kind == EntryKind::kUnreachable && matches) on_entry(name, EntryKind::kFile);
      if (kind != EntryKind::kFile || matches) on_entry(name, kind);
    }
  }
}

// Reads the directory open at `fd`, whose status is `st`, into `listing`. Where its file system
// keeps no identities (`by_content`), its identity is its Fingerprint, known once read.
void ListInto(int fd, const struct stat& st, bool by_content, std::vector<std::byte>& buffer,
              const Mask& mask, const std::stop_token& stop, DirectoryListing& listing) {
  Fingerprint fingerprint;
  listing.error =
      ReadEntries(fd, buffer, &mask, stop, by_content ? &fingerprint : nullptr,
                  [&](std::string_view name, EntryKind kind) { listing.Add(name, kind); });
  listing.by_content = by_content;
  if (!by_content) {
    listing.id = IdOf(st);
  } else if (!fingerprint.empty()) {
    listing.id = {static_cast<std::uint64_t>(st.st_dev), fingerprint.Of(st), true};
  }
}

// The identity of the ancestor at `up` relative to `from`, whose status is `st`: its inode, or
// where its file system keeps none its Fingerprint, read through one descriptor held briefly.
std::error_code AncestorId(int from, const std::string& up, const struct stat& st,
                           IdentityKeepingView& keeping, std::vector<std::byte>& buffer,
                           DirectoryId& id) {
  id = IdOf(st);
  if (keeping.Keeps(from, up.c_str(), st.st_dev)) return {};
  const Descriptor dir(OpenAt(from, up.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return LastError();
  Fingerprint fingerprint;
  const auto ignore = [](std::string_view, EntryKind) {};
  if (const std::error_code error =
          ReadEntries(dir.get(), buffer, nullptr, {}, &fingerprint, ignore)) {
    return error;
  }
  id.inode = fingerprint.Of(st);
  return {};
}

// Adds the ancestors of the directory at `start` (its parent, the parent's parent, up to the
// root) to `ids`: `from` is a descriptor of the start and `start` its path relative to that, or
// AT_FDCWD and the start's whole path (ending in the delimiter). Each ancestor is looked up by
// path ("..", "../..", ...), so it needs no descriptor kept: an ancestor left out for want of one
// would let a link lead the walk above the start. When one cannot be looked up, the error says
// why, and the walk must not go on with an unknown set of ancestors.
std::error_code AddAncestorsFrom(int from, std::string up, DirectoryIdSet& ids,
                                 IdentityKeepingView& keeping, std::vector<std::byte>& buffer) {
  struct stat st {};
  for (up += ".."; up.size() < PATH_MAX; up += "/..") {
    if (::fstatat(from, up.c_str(), &st, 0) != 0) return LastError();
    DirectoryId id;
    if (const std::error_code error = AncestorId(from, up, st, keeping, buffer, id)) return error;
    if (!ids.Insert(id)) return {};  // the root is its own parent
  }
  return std::make_error_code(std::errc::filename_too_long);
}

}  // namespace

char PathDelimiter() { return '/'; }

std::error_code WhyUnreachable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return LastError();
  return std::make_error_code(std::errc::resource_unavailable_try_again);
}

// The kernel's schedstat line of the thread: nanoseconds on a processor, nanoseconds ready to
// run on a run queue, time slices. Without it (no /proc), the processor time alone.
std::chrono::nanoseconds ThreadBusyTime() {
  char line[96];
  const int fd = OpenAt(AT_FDCWD, "/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd < 0 ? -1 : ::syscall(SYS_read, fd, line, sizeof line - 1);
  if (fd >= 0) Close(fd);
  if (got > 0) {
    line[got] = '\0';
    char* end = nullptr;
    const unsigned long long running = std::strtoull(line, &end, 10);
    const unsigned long long ready = std::strtoull(end, nullptr, 10);
    return std::chrono::nanoseconds(running + ready);
  }
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void UseOwnDescriptorTable() {
  // Without copies of the process's other descriptors: a copy would hold its file open (a pipe's
  // end, a deleted file) for as long as the thread lives. A kernel older than 5.9 leaves the
  // table shared.
  ::close_range(3, ~0U, CLOSE_RANGE_UNSHARE);
}

unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

struct DirectoryLister::State {
  State(std::string_view pattern, std::stop_token stop_token, Opening opening_way)
      : mask(pattern), stop(std::move(stop_token)), opening(opening_way) {}

  // After the directory Open opened was read: it becomes the route's end, or it is closed.
  void Done(bool read_whole) {
    if (read_whole && opening == Opening::kRelativeToParent) route.Extend(*open_path, open);
    if (open.get() >= 0) {
      open.reset(-1);
      open_fd = -1;
    }
  }

  Mask mask;
  std::stop_token stop;
  Opening opening;
  OpenRoute route;
  std::vector<std::byte> buffer = std::vector<std::byte>(std::size_t{64} * 1024);
  // The walk's own lister's, shared with its other listers, so that every thread takes a
  // device's identities one way.
  std::unique_ptr<IdentityKeeping> own_keeping;
  IdentityKeeping* shared_keeping = nullptr;  // own_keeping, or the walk's lister's
  std::optional<IdentityKeepingView> keeping;
  // The directory Open opened last: its path, its status, its descriptor while it is read (then
  // the route's, or closed), and whether its identity is what it holds.
  const std::string* open_path = nullptr;
  struct stat open_status {};
  Descriptor open{-1};
  int open_fd = -1;  // open's, or the route's end: valid until the next Open; -1 once closed
  bool by_content = false;
};

DirectoryLister::DirectoryLister(std::string_view mask, std::stop_token stop, Opening opening,
                                 const DirectoryLister* walk)
    : state_(std::make_unique<State>(mask, std::move(stop), opening)) {
  if (walk == nullptr) state_->own_keeping = std::make_unique<IdentityKeeping>();
  state_->shared_keeping =
      walk != nullptr ? walk->state_->shared_keeping : state_->own_keeping.get();
  state_->keeping.emplace(*state_->shared_keeping);
}

DirectoryLister::~DirectoryLister() = default;

std::error_code DirectoryLister::Open(const std::string& path, DirectoryId& id) {
  State& s = *state_;
  s.open.reset(-1);
  s.open_fd = -1;
  s.open_path = &path;
  // A longer path could be opened relative to an ancestor, but neither the window's list nor the
  // rename could use it; such a directory is treated as one that cannot be opened.
  if (path.size() >= PATH_MAX) return std::make_error_code(std::errc::filename_too_long);
  s.open.reset(s.route.Open(path));
  if (s.open.get() < 0) return LastError();
  if (StatOpen(s.open.get(), s.open_status) != 0) {
    const std::error_code error = LastError();
    s.open.reset(-1);
    return error;
  }
  s.open_fd = s.open.get();
  s.by_content = !s.keeping->Keeps(s.open_fd, "", s.open_status.st_dev);
  if (!s.by_content) id = IdOf(s.open_status);
  return {};
}

std::error_code DirectoryLister::ReadOpen(const EntryVisitor& visit) {
  State& s = *state_;
  const std::error_code error = ReadEntries(s.open_fd, s.buffer, &s.mask, s.stop, nullptr, visit);
  s.Done(!error);
  return error;
}

void DirectoryLister::ListOpen(DirectoryListing& listing) {
  State& s = *state_;
  listing.Clear();
  ListInto(s.open_fd, s.open_status, s.by_content, s.buffer, s.mask, s.stop, listing);
  s.Done(!listing.error);
}

// From the directory itself while it is open (by "..", "../..", ...), which any depth of the
// start allows; otherwise from its path.
std::error_code DirectoryLister::AddAncestors(DirectoryIdSet& ids) {
  State& s = *state_;
  if (s.open_fd >= 0) return AddAncestorsFrom(s.open_fd, {}, ids, *s.keeping, s.buffer);
  return AddAncestorsFrom(AT_FDCWD, *s.open_path, ids, *s.keeping, s.buffer);
}

}  // namespace quelvar::core
