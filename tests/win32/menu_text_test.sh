#!/usr/bin/env bash
# The menu's pages on a desktop set to DPI are, pixel for pixel, the pages at 96 dpi with the player's SWISHBOX_SCALE at
# the scale DPI gives (whole steps of 96, rounded down): every text stands where the layout of that scale puts it,
# whatever the system's own fonts do at DPI.
# Arguments: DPI, the paths of swishbox.exe and of the desktop keeper. Needs WINEPREFIX.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
dpi=$1 exe=$(realpath "$2") keeper=$(realpath "$3")
scale=$(( dpi / 96 < 1 ? 1 : dpi / 96 > 3 ? 3 : dpi / 96 ))
screen="$((1024 * scale))x$((768 * scale))"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

SWISHBOX_SCALE=$scale bash "$here/own_desktop.sh" 96 "$screen" none "$keeper" \
  bash "$here/menu_pages.sh" "$exe" "$shots/reference" "$scale"
bash "$here/own_desktop.sh" "$dpi" "$screen" none "$keeper" bash "$here/menu_pages.sh" "$exe" "$shots/at_dpi" "$scale"

failed=0
for reference in "$shots"/reference/*.png; do
  page=$(basename "$reference" .png)
  # compare prints how many pixels differ.
  differing=$(compare -metric AE "$reference" "$shots/at_dpi/$page.png" null: 2>&1 || true)
  if [[ $differing != 0 ]]; then
    kept="$PWD/menu_text_${dpi}_dpi_$page"
    cp "$reference" "$kept.expected.png"
    cp "$shots/at_dpi/$page.png" "$kept.png"
    echo "menu text test: the $page page at $dpi dpi differs from scale $scale at 96 dpi in $differing pixels ($kept.png)" >&2
    failed=1
  fi
done
(( failed == 0 )) || exit 1
echo "menu text test: $(ls "$shots/reference" | wc -l) pages at $dpi dpi as at scale $scale"
