# fish completion for quelvar-cli. fish loads it by the command's name from a vendor completions
# directory: Debian's fish reads /usr/share/fish/vendor_completions.d.

# True when the word being completed is DIR: the first operand after find or rename (none with
# --from). getopt takes options on either side of the command word, so options and their values
# are skipped wherever they stand.
function __quelvar_cli_wants_directory
    set -l words (commandline -opc)
    set -e words[1]
    set -l command
    set -l operands 0
    set -l skip_value 0
    for word in $words
        if test $skip_value = 1
            set skip_value 0
            continue
        end
        switch $word
            case --from '--from=*'
                return 1
            case --ext --threads
                set skip_value 1
            case '-*'
            case '*'
                if test -z "$command"
                    set command $word
                else
                    set operands (math $operands + 1)
                end
        end
    end
    test -n "$command"; and test $operands = 0
end

set -l commands find rename
complete -c quelvar-cli -f

complete -c quelvar-cli -n "not __fish_seen_subcommand_from $commands" -a find \
    -d 'List the files below DIR whose names match MASK'
complete -c quelvar-cli -n "not __fish_seen_subcommand_from $commands" -a rename \
    -d 'Give each file so found a new extension'
complete -c quelvar-cli -n "not __fish_seen_subcommand_from $commands" -l version \
    -d 'Show the version and exit'
complete -c quelvar-cli -s h -l help -d 'Show the help and exit'

complete -c quelvar-cli -n "__fish_seen_subcommand_from $commands" -s 0 -l null \
    -d 'End paths and reports in NUL instead of a newline'
complete -c quelvar-cli -n "__fish_seen_subcommand_from $commands" -l threads -x \
    -d 'Read up to N directories at once (1: one at a time)'

complete -c quelvar-cli -n "__fish_seen_subcommand_from rename" -l ext -x \
    -d 'The new extension, such as .wav'
complete -c quelvar-cli -n "__fish_seen_subcommand_from rename" -l ext-as-given \
    -d 'Take an extension without a leading dot all the same'
complete -c quelvar-cli -n "__fish_seen_subcommand_from rename" -l dry-run \
    -d 'Change nothing; print each rename it would make'
complete -c quelvar-cli -n "__fish_seen_subcommand_from rename" -l from -r -F \
    -d 'Rename the paths listed in FILE (- for standard input)'

complete -c quelvar-cli -n __quelvar_cli_wants_directory \
    -a '(__fish_complete_directories (commandline -ct) Directory)'
