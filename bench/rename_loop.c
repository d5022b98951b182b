/* rename-loop [--check] [--plain] [--relative] EXT < PATHS: the baselines for the rename
 * benchmark. Reads one path per line and renames it to the same path with its extension replaced
 * by EXT, with one renameat2 call each and no other work: no reports, and no existence check
 * unless --check asks for an lstat before each rename (the least the Rename command must do per
 * file). --plain uses rename() without the no-replace flag, for file systems that refuse the flag
 * (FAT, exFAT). --relative opens each run of lines in one directory once (O_PATH) and renames by
 * bare name relative to it, as the Rename command does. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* The directory of `path` (up to its last '/', of length `dir_len`) opened O_PATH, reusing the
 * previous line's descriptor while the directory stays the same. */
static int DirectoryFd(const char* path, size_t dir_len, char** open_dir, int* fd) {
  if (*fd >= 0 && strlen(*open_dir) == dir_len && memcmp(*open_dir, path, dir_len) == 0) return *fd;
  if (*fd >= 0) close(*fd);
  free(*open_dir);
  *open_dir = strndup(path, dir_len);
  if (*open_dir == NULL) return -1;
  *fd = open(dir_len == 0 ? "/" : *open_dir, O_PATH | O_DIRECTORY);
  return *fd;
}

int main(int argc, char** argv) {
  int check = 0;
  int plain = 0;
  int relative = 0;
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    if (strcmp(argv[arg], "--check") == 0) {
      check = 1;
    } else if (strcmp(argv[arg], "--plain") == 0) {
      plain = 1;
    } else if (strcmp(argv[arg], "--relative") == 0) {
      relative = 1;
    } else {
      break;
    }
  }
  if (arg != argc - 1) {
    fputs("usage: rename-loop [--check] [--plain] [--relative] EXT < PATHS\n", stderr);
    return 2;
  }
  const char* ext = argv[arg];
  const size_t ext_len = strlen(ext);
  char* line = NULL;
  size_t capacity = 0;
  char* target = NULL;
  char* open_dir = NULL;
  int dir_fd = -1;
  ssize_t len;
  int failures = 0;
  while ((len = getline(&line, &capacity, stdin)) > 0) {
    if (line[len - 1] == '\n') line[--len] = '\0';
    ssize_t stop = len - 1;
    while (stop >= 0 && strchr("\\/:.", line[stop]) == NULL) --stop;
    const size_t keep = (stop >= 0 && line[stop] == '.') ? (size_t)stop : (size_t)len;
    target = realloc(target, keep + ext_len + 1);
    if (target == NULL) return 1;
    memcpy(target, line, keep);
    memcpy(target + keep, ext, ext_len + 1);
    int dir = AT_FDCWD;
    size_t name_at = 0;
    if (relative) {
      const char* slash = strrchr(line, '/');
      name_at = slash == NULL ? 0 : (size_t)(slash - line) + 1;
      dir = slash == NULL ? AT_FDCWD : DirectoryFd(line, name_at - 1, &open_dir, &dir_fd);
      if (dir == -1) {
        ++failures;
        continue;
      }
    }
    struct stat st;
    if (check &&
        (fstatat(dir, line + name_at, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))) {
      ++failures;
      continue;
    }
    const int flags = plain ? 0 : RENAME_NOREPLACE;
    if (renameat2(dir, line + name_at, dir, target + name_at, flags) != 0) ++failures;
  }
  if (dir_fd >= 0) close(dir_fd);
  free(open_dir);
  free(line);
  free(target);
  return failures == 0 ? 0 : 1;
}
