/* walk_loop: the plainest fast single-threaded walk in Find files' order, the yardstick of the
 * walk benchmarks ("the sequential syscall-limit walk"). A directory's matching files as the
 * file system delivers them, then each subdirectory in that order, depth first; dot-directories
 * are never entered. openat relative to the parent, raw getdents64 into a 64 KiB buffer, d_type
 * with fstatat only for unknown types and links, an ASCII case-insensitive suffix match (the
 * mask "*.mp3" is the suffix ".mp3"), the paths streamed through a 1 MiB buffer. For trees
 * without link loops: it remembers no directory.
 *
 * Usage: walk_loop DIR [SUFFIX]   (SUFFIX ".mp3" by default); prints the count on stderr. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

static char out[1 << 20];
static size_t out_used;
static const char *suffix = ".mp3";
static size_t suffix_size;
static unsigned long long count;

static void Flush(void) {
  if (out_used > 0 && fwrite(out, 1, out_used, stdout) != out_used) exit(1);
  out_used = 0;
}

static void Print(const char *dir, size_t dir_size, const char *name, size_t name_size) {
  if (out_used + dir_size + name_size + 1 > sizeof out) Flush();
  memcpy(out + out_used, dir, dir_size);
  memcpy(out + out_used + dir_size, name, name_size);
  out_used += dir_size + name_size;
  out[out_used++] = '\n';
  ++count;
}

static int IsDirectory(int dir_fd, const struct dirent64 *entry) {
  if (entry->d_type == DT_DIR) return 1;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return 0;
  struct stat st;
  return fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

/* Lists the directory open at `fd`, whose path (ending in "/") is path[0, size). */
static void Walk(int fd, char *path, size_t size) {
  char buffer[64 * 1024];
  char *subdirectories = NULL; /* NUL-separated names */
  size_t used = 0, capacity = 0;
  for (ssize_t got; (got = getdents64(fd, buffer, sizeof buffer)) > 0;) {
    for (ssize_t offset = 0; offset < got;) {
      const struct dirent64 *entry = (const struct dirent64 *)(buffer + offset);
      offset += entry->d_reclen;
      const char *name = entry->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      const size_t name_size = strlen(name);
      if (IsDirectory(fd, entry)) {
        if (name[0] == '.') continue;
        if (used + name_size + 1 > capacity) {
          capacity = (capacity + name_size + 1) * 2;
          subdirectories = realloc(subdirectories, capacity);
        }
        memcpy(subdirectories + used, name, name_size + 1);
        used += name_size + 1;
      } else if (name_size >= suffix_size &&
                 strcasecmp(name + name_size - suffix_size, suffix) == 0) {
        Print(path, size, name, name_size);
      }
    }
  }
  for (size_t at = 0; at < used;) {
    const char *name = subdirectories + at;
    const size_t name_size = strlen(name);
    at += name_size + 1;
    const int sub = openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sub < 0) continue;
    memcpy(path + size, name, name_size);
    path[size + name_size] = '/';
    Walk(sub, path, size + name_size + 1);
    close(sub);
  }
  free(subdirectories);
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: walk_loop DIR [SUFFIX]\n");
    return 2;
  }
  if (argc > 2) suffix = argv[2];
  suffix_size = strlen(suffix);
  static char path[1 << 16];
  size_t size = strlen(argv[1]);
  memcpy(path, argv[1], size);
  if (size == 0 || path[size - 1] != '/') path[size++] = '/';
  const int fd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  Walk(fd, path, size);
  Flush();
  fprintf(stderr, "%llu files\n", count);
  return 0;
}
