/* timed: runs a command and writes its wall time and processor time (user + system, of it and
 * every child it waited for) in milliseconds with three decimals to a file, for bench/run.sh's
 * races. GNU time prints processor time in hundredths of a second, too coarse for a walk of
 * 200 ms; wait4's resource usage has microseconds.
 *
 * Usage: timed OUT_FILE COMMAND [ARG]...   Exits with the command's status. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Milliseconds(struct timeval t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: timed OUT_FILE COMMAND [ARG]...\n");
    return 2;
  }
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child < 0) {
    perror("fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) < 0) {
    perror("wait4");
    return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double wall = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
  FILE *out = fopen(argv[1], "w");
  if (out == NULL || fprintf(out, "%.3f %.3f\n", wall, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime)) < 0 ||
      fclose(out) != 0) {
    perror(argv[1]);
    return 2;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
