#!/usr/bin/env bash
# Completes mischlupe-report's command lines as bash would, and checks what it offers.
# Not -e: a completion function runs as bash runs it, where a compgen without offers is no failure.
set -uo pipefail
vervollstaendigung="$(realpath "$1")"
ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
touch plan.qz5 ALT.QZ5 bild.png notiz.txt buehne.mlplan
mkdir projekte
source "$vervollstaendigung"

fehler=0
# Completes the words given, the last one being typed, and compares the offers, sorted.
pruefe() {
    local erwartet="$1"
    shift
    COMP_WORDS=(mischlupe-report "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _mischlupe_report || true
    local ist
    ist="$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')"
    if [ "$ist" != "$erwartet" ]; then
        echo "mischlupe-report $*: offered '$ist', expected '$erwartet'"
        fehler=1
    fi
}

pruefe "--empfaenger --empfaenger-treffer" --emp
pruefe "--empfaenger-treffer" --empfaenger-
pruefe "--mit-nutzfrequenz" --mit
pruefe "--familien --frei" --f
pruefe "--help --hits" --h
pruefe "IM2 IM3 IM3x3 IM5 IM5x3 IM7" --familien I
pruefe "IM3+IM5 IM3+IM5x3" --familien IM3+IM5
pruefe "ALT.QZ5 plan.qz5 projekte" ""
pruefe "plan.qz5" --check pl
pruefe "bild.png projekte" --png ""
pruefe "" --raster ""
pruefe "--knoten --koordiniere" --k
pruefe "buehne.mlplan projekte" --koordiniere ""
pruefe "buehne.mlplan" --pruefe b
pruefe "" --zeit ""
exit $fehler
