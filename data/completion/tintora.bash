# SPDX-License-Identifier: MIT
# Bash completion for tintora: its commands, their options and the options'
# values, and the CSS colour names where a colour goes.

_tintora() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  # "--to=h": bash splits at the "=".
  if [[ $cur == = ]]; then
    prev=${COMP_WORDS[COMP_CWORD-1]}
    cur=
  elif [[ $prev == = && COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  fi
  COMPREPLY=()

  if ((COMP_CWORD == 1)); then
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "--version --help" -- "$cur")
    else
      mapfile -t COMPREPLY < <(compgen -W "contrast convert" -- "$cur")
    fi
    return
  fi

  local command=${COMP_WORDS[1]} options
  case $command in
    contrast) options="--level --json --help" ;;
    convert) options="--to --json --help" ;;
    *) return ;;
  esac
  case $prev in
    --level)
      mapfile -t COMPREPLY < <(compgen -W "aa aa-large aaa aaa-large graphics" -- "$cur")
      return ;;
    --to)
      mapfile -t COMPREPLY < <(compgen -W "hex rgb hsl oklch name" -- "$cur")
      return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [[ $cur == [a-zA-Z]* ]]; then
    # The names as the program itself reads them.
    local names
    names=$("${COMP_WORDS[0]}" __complete colours 2>/dev/null) || return
    mapfile -t COMPREPLY < <(compgen -W "$names" -- "${cur,,}")
  fi
}
complete -F _tintora tintora
