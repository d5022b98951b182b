#!/usr/bin/python3
"""Each test program lists its tests within half a second of processor time (a second under wine).

CTest starts a test program once for every test it runs, so work done before main (a big table
built by a static initialiser, say) is paid hundreds of times, and under the sanitizers many
times over. Listing the tests does nothing else, so its cost is what every start pays.
Processor time (the program's own, with its children's) is measured, not wall time, and the least
of three runs counts, so that a loaded machine does not fail the check: other processes still
make a start dearer (a sanitizer maps its shadow memory against theirs), but never threefold.

Usage: lists_quickly.py [--wrapper CMD] KIND:PROGRAM...   KIND is gtest or qtest; CMD (wine, say)
runs each program.
"""
import os
import subprocess
import sys
import tempfile

LIMIT_SECONDS = 0.5
# Under a wrapper (wine) the program's processor time includes the wrapper's own loading of the
# program, which for the window's tests is a static Qt of 40 MB mapped and relocated: 0.35 s on
# an idle machine and past 0.5 s on a loaded one. CTest starts those programs once per suite, not
# once per test, and work before main worth the check (a table of 60,000 paths) costs seconds.
WRAPPED_LIMIT_SECONDS = 1.0
RUNS = 3
LISTING = {"gtest": ["--gtest_list_tests"], "qtest": ["-functions"]}


def list_tests(command):
    """Runs `command`: its exit status, output, error output and processor seconds."""
    with tempfile.TemporaryFile() as out_file, tempfile.TemporaryFile() as err_file:
        process = subprocess.Popen(command, stdout=out_file, stderr=err_file)
        # wait4 gives the program's own usage with that of the children it waited for.
        _, status, usage = os.wait4(process.pid, 0)
        out_file.seek(0)
        err_file.seek(0)
        return status, out_file.read(), err_file.read(), usage.ru_utime + usage.ru_stime


def main(arguments):
    # LeakSanitizer's scan at exit is no work before main, and on a loaded machine it alone took
    # the asan build's Qt programs past the limit.
    if "ASAN_OPTIONS" in os.environ:
        os.environ["ASAN_OPTIONS"] += ":detect_leaks=0"
    wrapper = []
    if arguments[:1] == ["--wrapper"]:
        wrapper, arguments = arguments[1].split(), arguments[2:]
    limit = WRAPPED_LIMIT_SECONDS if wrapper else LIMIT_SECONDS
    failed = False
    for argument in arguments:
        kind, program = argument.split(":", 1)
        command = wrapper + [program] + LISTING[kind]
        runs = [list_tests(command) for _ in range(RUNS)]
        status, out, err, _ = runs[-1]
        seconds = min(run[3] for run in runs)
        name = os.path.basename(program)
        if os.waitstatus_to_exitcode(status) != 0 or not out.strip():
            print(f"{name}: listing its tests failed (status {status}):\n"
                  f"{err.decode(errors='replace')[-2000:]}")
            failed = True
        elif seconds > limit:
            print(f"{name}: {seconds:.2f} s of processor time to list its tests "
                  f"(at most {limit} s): does it do work before main?")
            failed = True
        else:
            print(f"{name}: {seconds:.2f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
