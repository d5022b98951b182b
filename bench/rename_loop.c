/* rename-loop [--check] EXT < PATHS: the baselines for the rename benchmark. Reads one path per
 * line and renames it to the same path with its extension replaced by EXT, with one renameat2
 * call each and no other work: no reports, and no existence check unless --check asks for an
 * lstat before each rename (the least the Rename command must do per file). */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
  const int check = argc == 3 && strcmp(argv[1], "--check") == 0;
  if (argc != 2 + check) {
    fputs("usage: rename-loop [--check] EXT < PATHS\n", stderr);
    return 2;
  }
  const char* ext = argv[1 + check];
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
    if (renameat2(AT_FDCWD, line, AT_FDCWD, target, RENAME_NOREPLACE) != 0) ++failures;
  }
  free(line);
  free(target);
  return failures == 0 ? 0 : 1;
}
