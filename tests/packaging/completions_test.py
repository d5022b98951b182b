#!/usr/bin/python3
"""quelvar-cli's completions, each loaded the way its shell loads it on Debian.

Installs the quelvar-cli component into a temporary root and, in a home and configuration of the
test's own, asks each shell to complete command lines through its own loader:
  bash  bash-completion's __load_completion finds the file by the command's name, then the
        completion function runs on the line's words as readline hands them over;
  zsh   an interactive zsh on a pseudo-terminal, compinit over an fpath that holds the
        installed folder, in a clean ZDOTDIR; a Tab typed into the line, and what compadd is
        given written down, and the line as it stands after the Tab;
  fish  `fish -c 'complete -C LINE'`, which autoloads the file from the vendor folder in
        XDG_DATA_DIRS.
The options each command is offered are read from `quelvar-cli --help`: an option --help names
and a completion lacks fails the test, as does an option offered where the command refuses it.

Usage: completions_test.py BUILD_DIR
"""
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

# Where Debian's shells look for a command's completion, below /usr.
INSTALLED = {
    "bash": "share/bash-completion/completions/quelvar-cli",
    "zsh": "share/zsh/vendor-completions/_quelvar-cli",
    "fish": "share/fish/vendor_completions.d/quelvar-cli.fish",
}
TIMEOUT = 60.0


def options_from_help(cli):
    """Returns (names, aliases, usage): every option name --help gives, each name's set of
    names for the same option, and for each command the names its usage lines show."""
    text = subprocess.run([cli, "--help"], check=True, capture_output=True, text=True).stdout
    option = re.compile(r"(?<![\w-])(--?[0-9A-Za-z][\w-]*)")
    names, aliases, usage = set(), {}, {}
    for line in text.splitlines():
        words = re.match(r"(?:Usage:)?\s+quelvar-cli (\w+) (.*)", line)
        if words:
            usage.setdefault(words[1], set()).update(option.findall(words[2]))
            continue
        # "  -0, --null    paths and ..." and "  --ext EXT     the new ...": the names stand
        # before the description, which two spaces or more set apart.
        listed = re.match(r"  (-\S.*?)(?:\s{2,}|$)", line)
        if listed:
            same = set(option.findall(listed[1]))
            names |= same
            for name in same:
                aliases[name] = same
    if not names or set(usage) != {"find", "rename"}:
        raise AssertionError(f"--help does not read as expected:\n{text}")
    return names, aliases, usage


class Shell:
    def __init__(self, root, home):
        self.root = root
        self.home = home
        self.env = {
            "HOME": home,
            "PATH": f"{root}/usr/bin:/usr/bin:/bin",
            "LANG": "C.UTF-8",
            "TERM": "dumb",
            "XDG_CONFIG_HOME": f"{home}/.config",
            "XDG_DATA_HOME": f"{home}/.local/share",
            "XDG_CACHE_HOME": f"{home}/.cache",
            "XDG_DATA_DIRS": f"{root}/usr/share",
        }


class Bash(Shell):
    name = "bash"
    # The words as readline splits them, and the completion function called as readline calls it.
    driver = r"""
source /usr/share/bash-completion/bash_completion
__load_completion quelvar-cli || { echo "bash-completion finds no completion" >&2; exit 1; }
registration=$(complete -p quelvar-cli) || exit 1
[[ $registration == *" -F "* ]] || { echo "not a function completion: $registration" >&2; exit 1; }
function=${registration#* -F }
function=${function%% *}
COMP_LINE=$1 COMP_POINT=${#1}
eval "COMP_WORDS=($2)"
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
"$function" quelvar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
for reply in "${COMPREPLY[@]}"; do printf '%s\0' "$reply"; done
"""

    def complete(self, line, cwd):
        words = shlex.split(line)
        if line.endswith(" "):
            words.append("")
        quoted = " ".join(shlex.quote(word) for word in words)
        out = subprocess.run(["bash", "--norc", "--noprofile", "-c", self.driver, "bash", line,
                              quoted], cwd=cwd, env=self.env, capture_output=True, check=True,
                             timeout=TIMEOUT).stdout
        return [reply for reply in out.decode().split("\0") if reply], None


class Fish(Shell):
    name = "fish"

    def complete(self, line, cwd):
        out = subprocess.run(["fish", "-c", "complete -C $argv[1]", line], cwd=cwd,
                             env=self.env, capture_output=True, check=True, text=True,
                             timeout=TIMEOUT).stdout
        # "CANDIDATE<Tab>DESCRIPTION"; a candidate for "--from=f" keeps its "--from=".
        candidates = [entry.split("\t")[0] for entry in out.splitlines()]
        return [re.sub(r"^--\w[\w-]*=", "", candidate) for candidate in candidates], None


class Zsh(Shell):
    name = "zsh"
    # compadd is wrapped so that every match the completion system adds is written down (calls
    # that only ask, with -O, -A or -D, pass through); comppostfuncs marks the attempt's end,
    # and Ctrl-X Ctrl-B writes down the line as the Tab left it.
    zshrc = r"""
PS1='> '
fpath=("$QUELVAR_FPATH" $fpath)
autoload -Uz compinit
compinit -u -d "$ZDOTDIR/.zcompdump"
compadd() {
  local word
  for word; do
    [[ $word == (-|--) ]] && break
    if [[ $word == -[[:alnum:]]#[OAD]* ]]; then
      builtin compadd "$@"
      return
    fi
  done
  local -a hits
  builtin compadd -O hits "$@"
  (( $#hits )) && print -rl -- "match:"${^hits} >>"$QUELVAR_CAPTURE"
  builtin compadd "$@"
}
quelvar_end() { print -r -- "end:" >>"$QUELVAR_CAPTURE" }
comppostfuncs=(quelvar_end)
quelvar_line() { print -r -- "line:$BUFFER" >>"$QUELVAR_CAPTURE" }
zle -N quelvar_line
bindkey '^X^B' quelvar_line
print -r -- "ready:" >>"$QUELVAR_CAPTURE"
"""

    def __init__(self, root, home):
        super().__init__(root, home)
        self.zdotdir = os.path.join(home, "zdotdir")
        os.makedirs(self.zdotdir)
        with open(os.path.join(self.zdotdir, ".zshrc"), "w") as zshrc:
            zshrc.write(self.zshrc)
        self.env.update(ZDOTDIR=self.zdotdir, TERM="xterm",
                        QUELVAR_FPATH=os.path.dirname(f"{root}/usr/{INSTALLED['zsh']}"))

    def complete(self, line, cwd):
        capture = os.path.join(self.home, "zsh-capture")
        if os.path.exists(capture):
            os.remove(capture)
        master, slave = os.openpty()
        shell = subprocess.Popen(["zsh", "-i"], stdin=slave, stdout=slave, stderr=slave, cwd=cwd,
                                 env=dict(self.env, QUELVAR_CAPTURE=capture),
                                 start_new_session=True)
        os.close(slave)
        screen = bytearray()

        def wait_for(mark):
            deadline = time.monotonic() + TIMEOUT
            while time.monotonic() < deadline:
                if os.path.exists(capture):
                    with open(capture) as f:
                        lines = f.read().splitlines()
                    if any(entry.startswith(mark) for entry in lines):
                        return lines
                # The terminal is read all along, so zsh never blocks writing to it.
                if select.select([master], [], [], 0.1)[0]:
                    try:
                        screen.extend(os.read(master, 65536))
                    except OSError:
                        pass
                if shell.poll() is not None:
                    break
            raise AssertionError(f"zsh did not write {mark!r} for {line!r}; terminal:\n"
                                 f"{screen.decode(errors='replace')}")

        try:
            wait_for("ready:")
            os.write(master, line.encode() + b"\t")
            wait_for("end:")
            os.write(master, b"\x18\x02")
            lines = wait_for("line:")
        finally:
            os.killpg(shell.pid, signal.SIGKILL)
            shell.wait()
            os.close(master)
        # File names come quoted for the line, as "Songs\\ and\\ more".
        matches = [re.sub(r"\\(.)", r"\1", entry[len("match:"):]) for entry in lines
                   if entry.startswith("match:")]
        after = [entry[len("line:"):] for entry in lines if entry.startswith("line:")][0]
        return matches, after


def names_of(candidates):
    # Folders end in "/" where a shell marks them so. bash offers hidden folders without a
    # leading dot typed, zsh and fish only with one: the names compared leave them out.
    return sorted({candidate.rstrip("/") for candidate in candidates
                   if not candidate.startswith(".")})


def main():
    build = sys.argv[1]
    work = tempfile.mkdtemp(prefix="quelvar-completions-")
    failures = []
    try:
        root = os.path.join(work, "root")
        subprocess.run(["cmake", "--install", build, "--component", "cli", "--prefix",
                        f"{root}/usr"], check=True, stdout=subprocess.DEVNULL)
        for shell, path in INSTALLED.items():
            if not os.path.isfile(f"{root}/usr/{path}"):
                raise AssertionError(f"the {shell} completion is not installed as /usr/{path}")
        names, aliases, usage = options_from_help(f"{root}/usr/bin/quelvar-cli")
        # Options before the command word: those that no command's usage shows (--help,
        # --version). After it: the command's own, under each of their names, and --help.
        commands_own = set().union(*usage.values())
        expected_options = {
            "": {name for name in names if not aliases[name] & commands_own},
        }
        for command, shown in usage.items():
            expected_options[command] = set().union(*(aliases.get(name, {name}) for name in shown))
            expected_options[command] |= aliases["--help"]
        missing = names - set().union(*expected_options.values())
        if missing:
            raise AssertionError(f"--help names options no usage line shows: {missing}")

        # A tree to complete names in: folders (one with a space), a file, a hidden folder.
        tree = os.path.join(work, "tree")
        for folder in ("Songs and more", "other", ".hidden"):
            os.makedirs(os.path.join(tree, folder))
        open(os.path.join(tree, "list.txt"), "w").close()
        folders = ["Songs and more", "other"]

        # (what it shows, line, the candidates, or None where only the next check applies,
        # a check on the names offered)
        cases = [
            ("the command", "quelvar-cli ren", ["rename"], None),
            ("both commands", "quelvar-cli ", ["find", "rename"], None),
            ("an option by its start", "quelvar-cli rename --th", ["--threads"], None),
            ("folders for find's DIR", "quelvar-cli find ", folders, None),
            ("folders for DIR after options", "quelvar-cli rename --dry-run --ext .ogg ",
             folders, None),
            ("files for --from", "quelvar-cli rename --from ", None,
             lambda offered: "list.txt" in offered),
            ("files for --from=", "quelvar-cli rename --from=li", ["list.txt"], None),
            ("no path for MASK", "quelvar-cli find other ", None,
             lambda offered: not set(offered) & {"list.txt", *folders}),
            ("no DIR after --from", "quelvar-cli rename --from list.txt ", None,
             lambda offered: not set(offered) & {"list.txt", *folders}),
        ]
        for command, expected in expected_options.items():
            line = f"quelvar-cli {command} -" if command else "quelvar-cli -"
            cases.append((f"the options of {command or 'no command yet'}, as --help gives them",
                          line, sorted(expected), None))

        for shell in (Bash(root, work), Zsh(root, work), Fish(root, work)):
            for what, line, expected, check in cases:
                try:
                    candidates, after = shell.complete(line, tree)
                    offered = names_of(candidates)
                    if expected is not None and offered != sorted(expected):
                        raise AssertionError(f"offers {offered}, not {sorted(expected)}")
                    if check is not None and not check(offered):
                        raise AssertionError(f"offers {offered}")
                    # zsh puts a sole match into the line, as the Tab does for the user.
                    if after is not None and expected is not None and len(expected) == 1:
                        whole = re.sub(r"[^ =]*$", "", line) + expected[0]
                        if not after.startswith(whole):
                            raise AssertionError(f"the Tab leaves {after!r}, not {whole!r}…")
                    print(f"ok: {shell.name}: {what}: {line!r} -> {offered}")
                except Exception as error:  # noqa: BLE001: each case reports on its own
                    failures.append(f"{shell.name}: {what}: {line!r}: {error}")
                    print(f"FAIL: {failures[-1]}")
                    if not isinstance(error, AssertionError):
                        traceback.print_exc()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("\n".join(["failed:"] + failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
