// POSIX backend of the directory reading: open, getdents64, close; fstatat only where the entry
// type does not tell whether it is a directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/mask.h"

namespace quelvar::core {
namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// Closes the descriptor on every way out of a read.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A link, or an entry of a file system that does not report types, is a directory when what it
// names is one; a broken link or an entry that vanished meanwhile counts as a file.
EntryKind KindOf(int dir_fd, const char* name, unsigned char d_type) {
  if (d_type == DT_DIR) return EntryKind::kDirectory;
  if (d_type != DT_LNK && d_type != DT_UNKNOWN) return EntryKind::kFile;
  struct stat st {};
  if (::fstatat(dir_fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
  return EntryKind::kFile;
}

struct DirectoryIdHash {
  std::size_t operator()(const std::pair<dev_t, ino_t>& id) const {
    return std::hash<ino_t>()(id.second) ^ (std::hash<dev_t>()(id.first) << 1);
  }
};

}  // namespace

char PathDelimiter() { return '/'; }

struct DirectoryReader::State {
  explicit State(std::string_view pattern) : mask(pattern) {}

  Mask mask;
  std::unordered_set<std::pair<dev_t, ino_t>, DirectoryIdHash> read_before;
  std::vector<std::byte> buffer = std::vector<std::byte>(std::size_t{64} * 1024);
};

DirectoryReader::DirectoryReader(std::string_view mask) : state_(std::make_unique<State>(mask)) {}
DirectoryReader::~DirectoryReader() = default;

std::error_code DirectoryReader::Read(const std::string& path, const EntryVisitor& visit) {
  const Descriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return LastError();
  struct stat st {};
  if (::fstat(dir.get(), &st) != 0) return LastError();
  if (!state_->read_before.emplace(st.st_dev, st.st_ino).second) return {};

  auto& buffer = state_->buffer;
  for (;;) {
    const ssize_t got = ::getdents64(dir.get(), buffer.data(), buffer.size());
    if (got == 0) return {};
    if (got < 0) return LastError();
    for (ssize_t offset = 0; offset < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.data() + offset);
      offset += entry->d_reclen;
      if (IsDotOrDotDot(entry->d_name)) continue;
      const std::string_view name(entry->d_name);
      const EntryKind kind = KindOf(dir.get(), entry->d_name, entry->d_type);
      if (kind == EntryKind::kDirectory || state_->mask.Matches(name)) visit(name, kind);
    }
  }
}

}  // namespace quelvar::core
