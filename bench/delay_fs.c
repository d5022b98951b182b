/* delay_fs: a read-only FUSE view of a directory in which every directory listing (and, if
 * asked, every lookup) costs a chosen delay, as on a network share. FUSE serves requests on
 * several threads, so listings asked for at once overlap, as they do on a real share.
 *
 * Usage: delay_fs SOURCE MOUNTPOINT LIST_MICROSECONDS [LOOKUP_MICROSECONDS] [FUSE OPTIONS...]
 * Mount it under timeout and unmount it with fusermount3 -u MOUNTPOINT (bench/run.sh does). */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int source_fd = -1;
static useconds_t list_delay, lookup_delay;

/* FUSE paths start with "/"; the source directory's descriptor resolves them. */
static const char *Relative(const char *path) { return path[1] == '\0' ? "." : path + 1; }

static int GetAttributes(const char *path, struct stat *st, struct fuse_file_info *fi) {
  (void)fi;
  if (lookup_delay > 0) usleep(lookup_delay);
  return fstatat(source_fd, Relative(path), st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

static int ReadLink(const char *path, char *buffer, size_t size) {
  const ssize_t got = readlinkat(source_fd, Relative(path), buffer, size - 1);
  if (got < 0) return -errno;
  buffer[got] = '\0';
  return 0;
}

static int ReadDirectory(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                         struct fuse_file_info *fi, enum fuse_readdir_flags flags) {
  (void)offset, (void)fi, (void)flags;
  if (list_delay > 0) usleep(list_delay);
  const int fd = openat(source_fd, Relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -errno;
  DIR *dir = fdopendir(fd);
  if (dir == NULL) {
    close(fd);
    return -errno;
  }
  for (struct dirent *entry; (entry = readdir(dir)) != NULL;) {
    struct stat st = {.st_ino = entry->d_ino, .st_mode = (mode_t)DTTOIF(entry->d_type)};
    if (fill(buffer, entry->d_name, &st, 0, 0) != 0) break;
  }
  closedir(dir);
  return 0;
}

static int Open(const char *path, struct fuse_file_info *fi) {
  if ((fi->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
  const int fd = openat(source_fd, Relative(path), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -errno;
  fi->fh = (uint64_t)fd;
  return 0;
}

static int Read(const char *path, char *buffer, size_t size, off_t offset,
                struct fuse_file_info *fi) {
  (void)path;
  const ssize_t got = pread((int)fi->fh, buffer, size, offset);
  return got < 0 ? -errno : (int)got;
}

static int Release(const char *path, struct fuse_file_info *fi) {
  (void)path;
  close((int)fi->fh);
  return 0;
}

static const struct fuse_operations kOperations = {
    .getattr = GetAttributes,
    .readlink = ReadLink,
    .open = Open,
    .read = Read,
    .release = Release,
    .readdir = ReadDirectory,
};

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: delay_fs SOURCE MOUNTPOINT LIST_MICROSECONDS [LOOKUP_MICROSECONDS] "
                    "[FUSE OPTIONS...]\n");
    return 2;
  }
  source_fd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (source_fd < 0) {
    perror(argv[1]);
    return 1;
  }
  list_delay = (useconds_t)strtoul(argv[3], NULL, 10);
  int first_option = 4;
  if (argc > 4 && argv[4][0] != '-') {
    lookup_delay = (useconds_t)strtoul(argv[4], NULL, 10);
    first_option = 5;
  }
  /* fuse_main takes: program, mountpoint, options. Read-only. max_threads asks for up to 64
   * requests served at once, as a share serves many; Debian 12's libfuse 3.14 does not pass it
   * on from fuse_main (a later libfuse does) and serves 10 at once, warning about "max threads". */
  char *fuse_argv[64] = {argv[0], argv[2], "-o",
                         "ro,default_permissions,fsname=delay_fs,max_threads=64"};
  int fuse_argc = 4;
  for (int i = first_option; i < argc && fuse_argc < 63; ++i) fuse_argv[fuse_argc++] = argv[i];
  return fuse_main(fuse_argc, fuse_argv, &kOperations, NULL);
}
