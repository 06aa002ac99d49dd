# bash completion for korvel-convert                       -*- shell-script -*-
# Options, then record files (only names the tool accepts: TIMEnnnn.TXT or
# USERnnnn.TXT in capitals, where the extension may go on after .TXT but holds
# no further dot; and folders to reach one), one or several, then the save
# folder, which may follow any record file. Needs nothing from the
# bash-completion package.

_korvel_convert() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]:-}
    local options="--lang= --yes --no --print-folder --csv --html --xlsx --attendance --period-gap= --help --version"
    COMPREPLY=()

    # "--lang=ja" reaches us split at "=" when COMP_WORDBREAKS holds it.
    if [[ $cur == --lang=* ]]; then
        COMPREPLY=($(compgen -P "--lang=" -W "ja en" -- "${cur#--lang=}"))
        return
    fi
    if [[ $cur == = && $prev == --lang ]]; then
        COMPREPLY=(ja en)
        return
    fi
    if [[ $prev == --lang || ($prev == = && ${COMP_WORDS[COMP_CWORD - 2]:-} == --lang) ]]; then
        COMPREPLY=($(compgen -W "ja en" -- "$cur"))
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        return
    fi

    # Record files come first, the save folder last: once a folder has been
    # given, nothing follows it.
    local i word
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
            --lang) ((i++)) ;;
            = | -*) ;;
            *) [[ ${COMP_WORDS[i - 1]} != = && -d $word ]] && return ;;
        esac
    done

    local IFS=$'\n' name base
    compopt -o filenames 2>/dev/null
    for name in $(compgen -f -- "$cur"); do
        base=${name##*/}
        if [[ -d $name ]] ||
            [[ $base == @(TIME|USER)[0-9][0-9][0-9][0-9].TXT* && ${base#*.} != *.* ]]; then
            COMPREPLY+=("$name")
        fi
    done
} &&
    complete -F _korvel_convert korvel-convert
