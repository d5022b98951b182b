# bash completion for quelvar-cli                                  -*- shell-script -*-
# bash-completion loads it by the command's name, from
# /usr/share/bash-completion/completions/quelvar-cli, the first time quelvar-cli is completed.

_quelvar_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    # The option values: --from names a file, the others take text of the user's own.
    case $prev in
        --from)
            _filedir
            return
            ;;
        --ext | --threads)
            return
            ;;
    esac
    $split && return

    # The command word is the first word that is neither an option nor an option's value
    # (getopt takes options on either side of it); the operands after it are DIR and MASK.
    local command= operands=0 from= i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --ext | --from | --threads)
                [[ ${words[i]} == --from ]] && from=1
                ((i++))
                ;;
            --from=*) from=1 ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                else
                    ((operands++))
                fi
                ;;
        esac
    done

    local options
    case $command in
        '') options='-h --help --version' ;;
        find) options='-0 --null --threads -h --help' ;;
        rename) options='--ext --ext-as-given --dry-run --from -0 --null --threads -h --help' ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'find rename' -- "$cur"))
    elif [[ -z $from && $operands -eq 0 ]]; then
        # DIR; MASK, the word after it, is a pattern for names, not a path to complete.
        _filedir -d
    fi
} &&
    complete -F _quelvar_cli quelvar-cli

# ex: filetype=sh
