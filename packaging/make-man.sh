#!/usr/bin/env bash
# Writes the manual page of a built program from its own --help (and, for dicetower-tools,
# every command's --help), so the page says what the program says. The build runs it after
# linking; cmake --install and the Debian package ship its output.
#   packaging/make-man.sh BINARY OUT.gz     (BINARY: dicetower or dicetower-tools)
set -euo pipefail
binary=${1:?usage: packaging/make-man.sh BINARY OUT.gz}
out=${2:?usage: packaging/make-man.sh BINARY OUT.gz}
name=$(basename "$binary")
version=$("$binary" --version | awk '{ print $NF }')

case $name in
  dicetower)
    section=6 manual="Games"
    summary="a puzzle game of a tower of blocks, dice and a chest"
    description="Dicetower is a tower of crosswise floors of three blocks with a chest on top. \
The dice name the blocks you may pull; pull them without toppling the tower, and open the \
chest when it unlocks. Play with the mouse, a touch screen or the keyboard. Progress is saved \
in the data folder."
    files=".TP
\\fI\$XDG_DATA_HOME/dicetower\\fR, else \\fI~/.local/share/dicetower\\fR
the save file, the preferences and the analytics log (\\fB\\-\\-data\\-dir\\fR names another)
.TP
\\fIshare/dicetower\\fR beside the program's folder (\\fI/usr/share/dicetower\\fR from the Debian package)
the designer data the installed game plays (\\fB\\-\\-assets\\fR names another)"
    see_also="\\fBdicetower\\-tools\\fR(1)"
    ;;
  dicetower-tools)
    section=1 manual="User Commands"
    summary="the level designer's tools for Dicetower"
    description="dicetower-tools makes, checks and balances Dicetower's levels, shows and \
clears the game's saved data, records dice throws and exports the game's sounds. Each command \
is described below as its own --help prints it."
    files=""
    see_also="\\fBdicetower\\fR(6)"
    ;;
  *) echo "make-man: no page is written for $name" >&2; exit 2 ;;
esac

# The tools' commands: the leading lower-case words of each line under "commands:".
commands=()
if [ "$name" = dicetower-tools ]; then
  while IFS= read -r command; do commands+=("$command"); done < <(
    "$binary" --help | awk '
      /^commands:/ { inside = 1; next }
      inside && /^  [a-z]/ {
        verb = ""
        for (i = 1; i <= NF && $i ~ /^[a-z][a-z-]*$/; i++) verb = verb (verb == "" ? "" : " ") $i
        if (verb != "") print verb
      }')
  [ ${#commands[@]} -gt 0 ] || { echo "make-man: $name --help lists no command" >&2; exit 1; }
fi

{
  "$binary" --help
  for command in "${commands[@]}"; do
    printf '\001%s\n' "$command"
    # shellcheck disable=SC2086  # a command is its words
    "$binary" $command --help
  done
} | name=$name section=$section version=$version manual=$manual summary=$summary \
    description=$description files=$files see_also=$see_also awk '
  function roff(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    if (text ~ /^[.\047]/) text = "\\&" text
    return text
  }
  function close_block() {
    if (in_synopsis) print ".fi"
    in_synopsis = 0
    item = 0
    paragraph = 0
  }
  BEGIN {
    # From the environment: awk -v would read the backslashes of the roff in them.
    name = ENVIRON["name"]; section = ENVIRON["section"]; version = ENVIRON["version"]
    manual = ENVIRON["manual"]; summary = ENVIRON["summary"]; description = ENVIRON["description"]
    files = ENVIRON["files"]; see_also = ENVIRON["see_also"]
    print ".\\\" Written by packaging/make-man.sh from the program'"'"'s --help; do not edit."
    printf ".TH %s %s \"\" \"%s %s\" \"%s\"\n", toupper(roff(name)), section, name, version, manual
    print ".SH NAME"
    print roff(name) " \\- " roff(summary)
  }
  # A command of the tools: its own --help follows.
  /^\001/ {
    close_block()
    if (!commands_heading) print ".SH COMMAND DETAILS"
    commands_heading = 1
    print ".SS " roff(substr($0, 2))
    next
  }
  /^usage: / {
    close_block()
    if (!synopsis_done) {
      print ".SH SYNOPSIS"
      synopsis_done = 1
      print ".nf"
      in_synopsis = 1
      print roff(substr($0, 8))
      next
    }
    print ".PP"
    print ".nf"
    in_synopsis = 1
    print roff(substr($0, 8))
    next
  }
  # Lines under a usage line: more of it, as written.
  in_synopsis && /^ / { line = $0; sub(/^       /, "", line); print roff(line); next }
  /^[[:space:]]*$/ { close_block(); next }
  {
    if (in_synopsis) close_block()
    if (!description_done && synopsis_done && !commands_heading) {
      print ".SH DESCRIPTION"
      print roff(description)
      description_done = 1
    }
  }
  # "  TERM   text": an option or a command; its text may start on the next line.
  /^  [^ ]/ {
    line = substr($0, 3)
    if (match(line, /   *[^ ]/) && RSTART > 1) {
      term = substr(line, 1, RSTART - 1)
      text = substr(line, RSTART + RLENGTH - 1)
    } else {
      term = line
      text = ""
    }
    if (!commands_heading && !items_heading) { print ".SH OPTIONS"; items_heading = 1 }
    print ".TP"
    print "\\fB" roff(term) "\\fR"
    if (text != "") print roff(text)
    item = 1
    next
  }
  item && /^   / { line = $0; sub(/^ +/, "", line); print roff(line); next }
  # "some words: text": a heading of its own ("commands:", "keys in the window: ...").
  !paragraph && !commands_heading && /^[a-z][a-z ]*:( |$)/ {
    heading = $0
    sub(/:.*/, "", heading)
    rest = $0
    sub(/^[^:]*: ?/, "", rest)
    print ".SH " toupper(roff(heading))
    if (heading ~ /^commands?$/) items_heading = 1
    if (rest != "") print roff(rest)
    paragraph = 1
    next
  }
  {
    if (!paragraph) print ".PP"
    print roff($0)
    paragraph = 1
  }
  END {
    close_block()
    if (files != "") { print ".SH FILES"; print files }
    print ".SH SEE ALSO"
    print see_also
  }' | gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"
