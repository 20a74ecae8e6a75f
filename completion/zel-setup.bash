# Bash completion for zel-setup: its commands, each command's options, the
# dialect and caller layout words, the names of ZEL.CFG's lines and settings and
# their words, the views of stats, directories and files.

_zel_setup() {
  local cur prev words cword
  _init_completion || return

  local commands="init list add describe delete restore reset menu preview check log config stats
    history callers bulletins web now edit help"
  local dialects="pcb default pipe ansi"
  local layouts="PCBOARD.SYS FIRSTLINE DOOR.SYS DOOR32.SYS DORINFO CHAIN.TXT"
  local names="bbs menu title-code frame-code number-heading-code description-heading-code
    last-user-heading-code times-used-heading-code last-used-heading-code number-code
    description-code last-user-code times-used-code time-code date-code caller-layout history
    caller-name top-doors top-doors-week top-doors-month top-doors-period period-days recent
    recent-size top-players top-players-door now top-size web title credit never-used year
    recent-times utf8 web-charts busy min-seconds menu-template rows-per-page top-doors-template
    top-doors-week-template top-doors-month-template top-doors-period-template recent-template
    top-players-template top-players-door-template now-template limit"
  local views="doors callers caller days hours weekdays time nodes"

  local command="" i arguments=0
  for ((i = 1; i < cword; i++)); do
    if [[ -z $command && ${words[i]} != -* ]]; then
      command=${words[i]}
    elif [[ -n $command && ${words[i]} != -* && ${words[i - 1]} != --* ]]; then
      ((arguments++))
    fi
  done

  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
    return
  fi

  case $prev in
    --dialect)
      COMPREPLY=($(compgen -W "$dialects" -- "$cur"))
      return
      ;;
    --caller-layout)
      COMPREPLY=($(compgen -W "$layouts" -- "$cur"))
      return
      ;;
    --doors | --menu)
      _filedir
      return
      ;;
    --view)
      COMPREPLY=($(compgen -W "$views" -- "$cur"))
      return
      ;;
    --door | --node | --last | --days | --since | --until | --caller | --top | --keep)
      return
      ;;
  esac
  # The layout word of --caller-layout may be followed by the name to take.
  if [[ ${words[cword - 2]} == --caller-layout && $cur != -* ]]; then
    COMPREPLY=($(compgen -W "REAL ALIAS" -- "$cur"))
    return
  fi

  local options
  case $command in
    init) options="--dialect --caller-layout --menu --doors --door --force --no-menu" ;;
    list) options="--json --csv" ;;
    add) options="--no-menu" ;;
    describe) options="--no-menu" ;;
    delete) options="--no-menu" ;;
    restore) options="--no-menu" ;;
    config) options="--force --no-menu" ;;
    reset) options="--all --no-menu" ;;
    check) options="--door --json" ;;
    log) options="--last --json" ;;
    stats) options="--days --since --until --view --door --node --caller --top --json --csv" ;;
    history) options="--keep" ;;
    callers) options="--json --same --unsame --hide --unhide" ;;
    web) options="--json" ;;
    now) options="--json" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    return
  fi

  case $command in
    help)
      ((arguments == 0)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      ;;
    preview)
      _filedir
      ;;
    web)
      if ((arguments == 0)); then _filedir -d; elif ((arguments == 1)); then _filedir; fi
      ;;
    check)
      if ((arguments == 0)); then _filedir -d; else _filedir; fi
      ;;
    config)
      if ((arguments == 0)); then
        _filedir -d
      elif ((arguments == 1)); then
        COMPREPLY=($(compgen -W "$names" -- "$cur"))
      elif [[ ${words[cword - 1]} == caller-layout ]]; then
        COMPREPLY=($(compgen -W "$layouts" -- "$cur"))
      elif [[ ${words[cword - 1]} == @(history|year) ]]; then
        COMPREPLY=($(compgen -W "on off" -- "$cur"))
      elif [[ ${words[cword - 1]} == never-used ]]; then
        COMPREPLY=($(compgen -W "blank zero" -- "$cur"))
      elif [[ ${words[cword - 1]} == recent-times ]]; then
        COMPREPLY=($(compgen -W "absolute relative" -- "$cur"))
      elif [[ ${words[cword - 1]} == caller-name ]]; then
        COMPREPLY=($(compgen -W "real alias usual" -- "$cur"))
      elif [[ ${words[cword - 1]} == utf8 ]]; then
        COMPREPLY=($(compgen -W "utf8ans utf8 off" -- "$cur"))
      elif [[ ${words[cword - 1]} == @(top-doors*|recent|top-players*|web) ]]; then
        _filedir
      elif [[ ${words[cword - 1]} == bbs ]]; then
        # Line 1 as zel-setup init writes it.
        COMPREPLY=($(compgen -W "PCB DEFAULT PIPE ANSI" -- "$cur"))
      fi
      ;;
    *)
      ((arguments == 0)) && _filedir -d
      ;;
  esac
} && complete -F _zel_setup zel-setup
