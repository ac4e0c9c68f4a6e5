# SPDX-License-Identifier: MIT
# Bash completion for tintora: its commands, their options and the options'
# values, the CSS colour names where a colour goes, and the saved palettes'
# names where a palette goes.

# The saved palettes' names that start with $1, quoted for the command line.
_tintora_palettes() {
  local IFS=$'\n' name
  local names
  names=$("${COMP_WORDS[0]}" __complete palettes 2>/dev/null) || return
  for name in $names; do
    [[ ${name,,} == "${1,,}"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
  done
}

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
      mapfile -t COMPREPLY < <(compgen -W "contrast convert pick palette grid check fix scale" -- "$cur")
    fi
    return
  fi

  local command=${COMP_WORDS[1]} options operand=colours
  case $command in
    contrast) options="--level --json --help" ;;
    convert) options="--to --json --help" ;;
    pick) options="--to --json --help" operand= ;;
    grid) options="--level --json --help" operand=palettes ;;
    check) options="--pair --level --json --help" operand=files ;;
    fix) options="--pair --change --level --dry-run --help" operand=files ;;
    scale) options="--name --steps --ratios --on --to --into --json --help" ;;
    palette)
      if ((COMP_CWORD == 2)); then
        mapfile -t COMPREPLY < <(compgen -W "list show export import link unlink" -- "$cur")
        return
      fi
      case ${COMP_WORDS[2]} in
        list) options="--json --help" operand= ;;
        show) options="--json --help" operand=palettes ;;
        export) options="--to --json --help" operand=palettes ;;
        import) options="--into --json --help" operand=files ;;
        link) options="--as --json --help" operand=files ;;
        unlink) options="--json --help" operand=palettes ;;
        *) return ;;
      esac ;;
    *) return ;;
  esac
  case $prev in
    --level)
      mapfile -t COMPREPLY < <(compgen -W "aa aa-large aaa aaa-large graphics" -- "$cur")
      return ;;
    --to)
      if [[ $command == palette || $command == scale ]]; then
        mapfile -t COMPREPLY < <(compgen -W "css tailwind sass tokens gpl" -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -W "hex rgb hsl oklch name" -- "$cur")
      fi
      return ;;
    --into)
      _tintora_palettes "$cur"
      return ;;
    --change)
      mapfile -t COMPREPLY < <(compgen -W "text background" -- "$cur")
      return ;;
    --pair)
      return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [[ $operand == palettes ]]; then
    _tintora_palettes "$cur"
  elif [[ $operand == files ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  elif [[ $operand == colours && $cur == [a-zA-Z]* ]]; then
    # The names as the program itself reads them.
    local names
    names=$("${COMP_WORDS[0]}" __complete colours 2>/dev/null) || return
    mapfile -t COMPREPLY < <(compgen -W "$names" -- "${cur,,}")
  fi
}
complete -F _tintora tintora
