/* rename-loop [--check] [--plain] EXT < PATHS: the baselines for the rename benchmark. Reads one
 * path per line and renames it to the same path with its extension replaced by EXT, with one
 * renameat2 call each and no other work: no reports, and no existence check unless --check asks
 * for an lstat before each rename (the least the Rename command must do per file). --plain uses
 * rename() without the no-replace flag, for file systems that refuse the flag (FAT, exFAT). */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
  int check = 0;
  int plain = 0;
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    if (strcmp(argv[arg], "--check") == 0) {
      check = 1;
    } else if (strcmp(argv[arg], "--plain") == 0) {
      plain = 1;
    } else {
      break;
    }
  }
  if (arg != argc - 1) {
    fputs("usage: rename-loop [--check] [--plain] EXT < PATHS\n", stderr);
    return 2;
  }
  const char* ext = argv[arg];
  const size_t ext_len = strlen(ext);
  char* line = NULL;
  size_t capacity = 0;
  char* target = NULL;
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
    struct stat st;
    if (check && (lstat(line, &st) != 0 || S_ISDIR(st.st_mode))) {
      ++failures;
      continue;
    }
    const int flags = plain ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, line, AT_FDCWD, target, flags) != 0) ++failures;
  }
  free(line);
  free(target);
  return failures == 0 ? 0 : 1;
}
